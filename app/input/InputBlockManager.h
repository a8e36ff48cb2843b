// Lets any number of owners switch touch input off at once; input is on only while nobody blocks.
#pragma once
#include <functional>
#include <vector>

class InputBlockManager {
 public:
  static void SetInputState(const void* owner, bool enabled);
  static bool IsInputEnabled() { return Blockers().empty(); }
  // Where the toolkit's global input flag is written after every change of the list.
  static void SetToolkitFlagSink(std::function<void(bool)> sink);
  static void ResetForTests();

 private:
  static std::vector<const void*>& Blockers();
};

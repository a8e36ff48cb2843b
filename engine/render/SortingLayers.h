// The ordered list of sorting layers: renderers on an earlier layer draw behind later ones.
// "Default" is always first; the app adds its own layers at start.
#pragma once
#include <string>
#include <vector>

namespace engine {

constexpr const char* kDefaultSortingLayer = "Default";

class SortingLayers {
 public:
  // Appends a layer (drawn in front of those before it) and returns its index; a known name
  // keeps its place.
  static int Add(const std::string& name);
  // Index in draw order, or -1 for a name never added.
  static int IndexOf(const std::string& name);
  static const std::vector<std::string>& Names();
  // Back to "Default" alone (tests).
  static void Reset();
  // Bumped on every change, so renderers can cache their index.
  static int version();
};

}  // namespace engine

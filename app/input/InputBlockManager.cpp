#include "app/input/InputBlockManager.h"

#include <algorithm>

namespace {
std::function<void(bool)>& Sink() {
  static std::function<void(bool)> sink;
  return sink;
}
}  // namespace

std::vector<const void*>& InputBlockManager::Blockers() {
  static std::vector<const void*> blockers;
  return blockers;
}

void InputBlockManager::SetInputState(const void* owner, bool enabled) {
  auto& list = Blockers();
  auto it = std::find(list.begin(), list.end(), owner);
  if (!enabled) {
    if (it != list.end()) return;
    list.push_back(owner);
  } else {
    if (it == list.end()) return;
    list.erase(it);
  }
  if (Sink()) Sink()(IsInputEnabled());
}

void InputBlockManager::SetToolkitFlagSink(std::function<void(bool)> sink) { Sink() = std::move(sink); }

void InputBlockManager::ResetForTests() {
  Blockers().clear();
  if (Sink()) Sink()(true);
}

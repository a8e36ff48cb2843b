/*
 * Keeps the list of owners that block input in per-run state and reports the resulting on/off flag
 * to a sink.
 */
#include "app/input/InputBlockManager.h"

#include <algorithm>

#include "engine/core/RunContext.h"

namespace {
// The owner list belongs to the run, like the input it switches.
struct BlockState {
  // Owners are only compared by address, never dereferenced.
  std::vector<const void*> blockers;
  std::function<void(bool)> sink;
};
BlockState& State() { return engine::RunContext::Current().get<BlockState>(); }
}  // namespace

std::vector<const void*>& InputBlockManager::Blockers() { return State().blockers; }

// Blocks are not counted: an owner that blocks twice is released by one enable, and the repeated
// call does not reach the sink. While A and B both block, enabling A still sends false.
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
  if (State().sink) State().sink(IsInputEnabled());
}

// A new sink is not told the present state; it first hears of the next change.
void InputBlockManager::SetToolkitFlagSink(std::function<void(bool)> sink) { State().sink = std::move(sink); }

void InputBlockManager::ResetForTests() {
  Blockers().clear();
  if (State().sink) State().sink(true);
}

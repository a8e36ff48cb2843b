#include "engine/core/RunContext.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<RunContext*> g_scoped{nullptr};  // the innermost RunScope's context

// The process's own run, for everything outside a RunScope (the app itself). Made on first use,
// so it is destroyed at exit before the log it may still write to.
RunContext& ProcessRun() {
  static RunContext run;
  return run;
}
}  // namespace

size_t RunContext::NextKey() {
  static std::atomic<size_t> next{0};
  return next++;
}

RunContext& RunContext::Current() {
  RunContext* scoped = g_scoped.load(std::memory_order_acquire);
  return scoped ? *scoped : ProcessRun();
}

void RunContext::Clear() {
  for (;;) {
    std::unique_ptr<Entry> last;
    {
      std::lock_guard lock(mutex_);
      if (entries_.empty()) return;
      last = std::move(entries_.back());
      entries_.pop_back();
      byKey_[last->key] = nullptr;
    }
    // Destroyed outside the lock: a destructor may look up (or even make) other objects.
  }
}

size_t RunContext::size() const {
  std::lock_guard lock(mutex_);
  return entries_.size();
}

RunScope::RunScope() : previous_(g_scoped.load(std::memory_order_acquire)) {
  g_scoped.store(&context_, std::memory_order_release);
}

RunScope::~RunScope() {
  context_.Clear();
  g_scoped.store(previous_, std::memory_order_release);
}

}  // namespace engine

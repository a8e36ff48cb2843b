// Multicast event: starts empty, can always be raised, and tolerates handlers that add or remove
// handlers (themselves included) while it is being raised. Adding and removing is thread-safe.
#pragma once
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

// Identifies one subscription. A zero id is never issued.
using EventHandle = uint64_t;

template <typename... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  // Subscribes a handler; `owner` (optional) lets a whole object's handlers go at once.
  EventHandle Add(Handler handler, const void* owner = nullptr) {
    auto entry = std::make_shared<Entry>();
    entry->handler = std::move(handler);
    entry->owner = owner;
    std::lock_guard lock(mutex_);
    entry->id = ++nextId_;
    auto next = std::make_shared<List>(*entries_);
    next->push_back(entry);
    entries_ = std::move(next);
    return entry->id;
  }
  EventHandle operator+=(Handler handler) { return Add(std::move(handler)); }

  bool Remove(EventHandle id) {
    return RemoveIf([id](const Entry& e) { return e.id == id; });
  }
  bool RemoveOwner(const void* owner) {
    if (!owner) return false;
    return RemoveIf([owner](const Entry& e) { return e.owner == owner; });
  }
  void Clear() {
    std::lock_guard lock(mutex_);
    for (auto& e : *entries_) e->alive.store(false);
    entries_ = std::make_shared<List>();
  }

  // Calls every handler subscribed when the raise began that has not been removed since.
  void Invoke(Args... args) const {
    std::shared_ptr<const List> snapshot;
    {
      std::lock_guard lock(mutex_);
      snapshot = entries_;
    }
    for (const auto& e : *snapshot) {
      if (e->alive.load() && e->handler) e->handler(args...);
    }
  }
  void operator()(Args... args) const { Invoke(args...); }

  size_t Count() const {
    std::lock_guard lock(mutex_);
    return entries_->size();
  }

 private:
  struct Entry {
    EventHandle id = 0;
    const void* owner = nullptr;
    Handler handler;
    std::atomic<bool> alive{true};
  };
  using List = std::vector<std::shared_ptr<Entry>>;

  template <typename Pred>
  bool RemoveIf(Pred pred) {
    std::lock_guard lock(mutex_);
    auto next = std::make_shared<List>();
    next->reserve(entries_->size());
    bool removed = false;
    for (auto& e : *entries_) {
      if (pred(*e)) {
        e->alive.store(false);
        removed = true;
      } else {
        next->push_back(e);
      }
    }
    if (removed) entries_ = std::move(next);
    return removed;
  }

  mutable std::mutex mutex_;
  std::shared_ptr<const List> entries_ = std::make_shared<List>();
  EventHandle nextId_ = 0;
};

}  // namespace engine

// One handler on an event of a service that may be gone first. At teardown the app context and
// its services go before the world's objects, so a component must never touch a dead event.
#pragma once
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/Event.h"

namespace Common::Sounds {

template <typename... Args>
class EventSubscription {
 public:
  EventSubscription() = default;
  EventSubscription(const EventSubscription&) = delete;
  EventSubscription& operator=(const EventSubscription&) = delete;
  ~EventSubscription() { Unsubscribe(); }

  void Subscribe(engine::Event<Args...>& event, std::function<void(Args...)> handler) {
    Unsubscribe();
    // The handler owns the token; the token expires once the event has dropped the handler,
    // which includes the event being destroyed.
    auto token = std::make_shared<int>(0);
    _token = token;
    _event = &event;
    _handle = event.Add([token, handler = std::move(handler)](Args... args) { handler(args...); });
  }
  void Unsubscribe() {
    if (_event && !_token.expired()) _event->Remove(_handle);
    _event = nullptr;
    _token.reset();
    _handle = 0;
  }
  bool IsSubscribed() const { return _event && !_token.expired(); }

 private:
  engine::Event<Args...>* _event = nullptr;
  std::weak_ptr<void> _token;
  engine::EventHandle _handle = 0;
};

}  // namespace Common::Sounds

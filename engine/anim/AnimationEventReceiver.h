// Mixin for components that answer animation events: a component registers a handler per event
// name, and the animator on the same object calls every handler registered under the name an
// event carries.
#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/AnimationEvent.h"

namespace engine {

class AnimationEventReceiver {
 public:
  using Handler = std::function<void(const AnimationEvent&)>;
  virtual ~AnimationEventReceiver() = default;

  bool HandlesAnimationEvent(const std::string& function) const {
    for (const auto& h : handlers_)
      if (h.first == function) return true;
    return false;
  }
  // Copies of the handlers for `function`: calling them must not depend on the receiver
  // outliving the first one (a handler may destroy its own object).
  std::vector<Handler> HandlersFor(const std::string& function) const {
    std::vector<Handler> out;
    for (const auto& h : handlers_)
      if (h.first == function) out.push_back(h.second);
    return out;
  }

 protected:
  void OnAnimationEvent(std::string function, Handler handler) {
    handlers_.emplace_back(std::move(function), std::move(handler));
  }

 private:
  std::vector<std::pair<std::string, Handler>> handlers_;
};

}  // namespace engine

// An extra injection argument for a popup screen: a value bound by its type into the container
// that builds the screen, so the screen's Inject hook can take it (the exit action, say).
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/di/Container.h"

class PopupArgument {
 public:
  template <typename T>
  static PopupArgument Of(T value) {
    PopupArgument a;
    auto held = std::make_shared<T>(std::move(value));
    a.bind_ = [held](engine::di::Container& c) { c.Bind<T>().FromInstance(held.get()); };
    return a;
  }
  void BindInto(engine::di::Container& c) const {
    if (bind_) bind_(c);
  }

 private:
  std::function<void(engine::di::Container&)> bind_;
};

using PopupArguments = std::vector<PopupArgument>;
using PopupAction = std::function<void()>;

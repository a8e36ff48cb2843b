// How the animator reaches the colour of an object's renderer without knowing every renderer type:
// each type registers a getter and a setter once. SpriteRenderer is registered from the start;
// other renderers (labels, paint surfaces) register themselves where they are defined or in the app.
#pragma once
#include <functional>

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {

class GameObject;

class ColorTargets {
 public:
  struct Accessor {
    std::function<bool(Component&)> matches;
    std::function<Color(Component&)> get;
    std::function<void(Component&, Color)> set;
  };
  struct Access {
    Component* component = nullptr;
    const Accessor* accessor = nullptr;
    explicit operator bool() const { return component != nullptr; }
    Color Get() const { return accessor->get(*component); }
    void Set(Color c) const { accessor->set(*component, c); }
  };

  template <typename T>
  static void Register(std::function<Color(const T&)> get, std::function<void(T&, Color)> set) {
    Add({[](Component& c) { return dynamic_cast<T*>(&c) != nullptr; },
         [get](Component& c) { return get(dynamic_cast<T&>(c)); },
         [set](Component& c, Color v) { set(dynamic_cast<T&>(c), v); }});
  }

  // The first component of `go` whose type is registered (in component order); empty when none.
  static Access Find(const GameObject& go);

 private:
  static void Add(Accessor accessor);
};

}  // namespace engine

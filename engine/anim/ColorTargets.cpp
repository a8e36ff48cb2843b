/*
 * Keeps one process-wide registry of colour accessors and pairs a component with the first
 * accessor that matches it. The pair holds plain pointers, so it must not be used after the
 * component is gone.
 */
#include "engine/anim/ColorTargets.h"

#include <deque>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
namespace {

// A deque keeps accessors in place, so an Access stays valid while more types register.
std::deque<ColorTargets::Accessor>& Registry() {
  static std::deque<ColorTargets::Accessor> registry = [] {
    std::deque<ColorTargets::Accessor> r;
    r.push_back({[](Component& c) { return dynamic_cast<SpriteRenderer*>(&c) != nullptr; },
                 [](Component& c) { return dynamic_cast<SpriteRenderer&>(c).color; },
                 [](Component& c, Color v) { dynamic_cast<SpriteRenderer&>(c).color = v; }});
    return r;
  }();
  return registry;
}

}  // namespace

void ColorTargets::Add(Accessor accessor) { Registry().push_back(std::move(accessor)); }

ColorTargets::Access ColorTargets::Find(const GameObject& go) {
  for (const auto& c : go.components()) {
    if (c->IsDestroyed()) continue;
    // With components in the outer loop, registration order matters only when several accessors
    // match the same component.
    for (const auto& a : Registry())
      if (a.matches(*c)) return {c.get(), &a};
  }
  return {};
}

}  // namespace engine

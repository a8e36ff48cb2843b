// Routes touches to the canvases, right after Input and before the world's touch objects: a touch
// that begins on a canvas's raycast target (or anywhere on a canvas that blocks all input) is taken
// for its whole gesture with Input::UseTouch, so nothing below sees it. On a button it presses it
// and clicks it when it lifts over it; on a scroll area it drags the content once it has moved far
// enough, letting go of any button it started on.
#pragma once
#include "engine/input/Input.h"

namespace engine {

class World;

class CanvasInput {
 public:
  static constexpr int kHookOrder = Input::kHookOrder + 1;

  // Hooks the routing into `world` once; every canvas calls it when it wakes.
  static void Install(World& world);
  static void Update();
};

}  // namespace engine

// One finger on the screen as the app reads it in a frame: where it is, how far it moved since the
// last frame and what happened to it. Positions are screen pixels, (0, 0) at the bottom-left.
#pragma once
#include "engine/core/Vec2.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = -1;
  Vec2 position{};
  Vec2 deltaPosition{};
  TouchPhase phase = TouchPhase::Canceled;
};

}  // namespace engine

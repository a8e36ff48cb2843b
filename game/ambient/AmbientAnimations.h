// Small endless tweens that give a background a little life. Each starts its tween the first
// time its object runs and never stops it; nothing else calls them.
#pragma once
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace engine {
class Transform;
}

// The rays turn once every 15 s.
class SunAnimation : public engine::Component {
 public:
  static constexpr float kTurnTime = 15;
  engine::Transform* _rays = nullptr;
  void Start() override;
};

// The flame's height flickers to 1.1 ten times a second, each time from its starting height.
class FireAnimation : public engine::Component {
 public:
  static constexpr float kFlickerScaleY = 1.1f;
  static constexpr float kFlickerTime = 0.1f;
  engine::Transform* _scaledObject = nullptr;
  void Start() override;
};

// The cloud drifts to local x `_offset` in `_movetime` s, then jumps back and drifts again.
class SkyMoveAnimation : public engine::Component {
 public:
  engine::Transform* _cloud = nullptr;
  float _offset = 0;
  float _movetime = 30;
  void Start() override;
};

// A glint sweeps `_moveDistance` along local x in `_moveTime` s, jumps home and waits `_delay` s.
class Glare : public engine::Component {
 public:
  engine::Transform* _glares = nullptr;
  float _moveDistance = 0;
  float _moveTime = 1;
  float _delay = 0;
  void Start() override;
};

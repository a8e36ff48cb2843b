// Keeps at most one running tween: starting another kills the one before without completing it.
#pragma once
#include <memory>

#include "engine/tween/Tween.h"

class SingleTween {
 public:
  void Start(engine::tween::Tween tween);
  // The current tween, or none once it has completed.
  engine::tween::Tween Current() const { return *_cachedTween; }

 private:
  // Shared with the completion wrapper, which may outlive this object.
  std::shared_ptr<engine::tween::Tween> _cachedTween = std::make_shared<engine::tween::Tween>();
};

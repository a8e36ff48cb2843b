// Makes an object breathe (scale up and back, again and again) to invite a tap. Pressing its
// optional toolkit item holds the pulse; releasing lets it go on.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Vec3.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/uikit/UIItem.h"

namespace Common {

class PulseObject : public engine::Component {
 public:
  // Seconds PulseStop takes back to the start scale.
  static constexpr float kStopTime = 0.2f;

  float _finishScale = 1.1f;
  float _time = 0.8f;
  engine::tween::Ease _easeType = engine::tween::Ease::InOutSine;
  float _startDelay = 0;
  float _delayBetweenPulse = 0;
  bool _autoStart = true;
  engine::Ref<engine::UIItem> _uiItem;

  void PulseStart(float delay);
  void PulseStop();

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void RememberStartScale();

  engine::Vec3 _startScale{1, 1, 1};
  bool _startScaleKnown = false;
  engine::tween::Tween _tween;
  engine::Ref<engine::UIItem> _subscribedItem;
};

}  // namespace Common

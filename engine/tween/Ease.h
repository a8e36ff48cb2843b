// The easing curves tweens run on: the standard family (sine to bounce, each in, out and in-out)
// plus linear, and the one default ease every tween gets unless it is given another.
#pragma once

namespace engine::tween {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

// What "the tweening library's default ease" means everywhere in the app.
constexpr Ease kDefaultEase = Ease::OutQuad;

// Eased progress for a linear progress `t` (clamped to 0..1). Back and elastic leave 0..1 on the way
// but every curve starts at exactly 0 and ends at exactly 1.
float Evaluate(Ease ease, float t);

const char* EaseName(Ease ease);

}  // namespace engine::tween

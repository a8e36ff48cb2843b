// Fades of a text label's alpha, colour and visible characters, and colour runs along a gradient.
// A time above 0 gives a linear tween with the callback at its end; 0 or less sets the value at
// once and, unlike the sprite fades, still runs the callback.
#pragma once
#include <functional>
#include <vector>

#include "engine/core/Color.h"
#include "engine/text/TextLabel.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace Common {

// One colour key of a gradient, at a time from 0 to 1.
struct GradientColorKey {
  engine::Color color;
  float time = 0;
};
struct Gradient {
  std::vector<GradientColorKey> colorKeys;
};

class TextLabelExtensions {
 public:
  using Callback = std::function<void()>;
  static engine::tween::Tween SetAlpha(engine::TextLabel* target, float alpha, float time,
                                       Callback completeCallback = {});
  static engine::tween::Tween SetColor(engine::TextLabel* target, engine::Color color, float time,
                                       Callback completeCallback = {});
  static engine::tween::Tween SetMaxVisibleCharacters(engine::TextLabel* target, int count, float time,
                                                      Callback completeCallback = {});
  // The keys in order, ending at exactly `time`, then the callback.
  static engine::tween::Sequence SetGradientColor(engine::TextLabel* target, const Gradient& gradient, float time,
                                                  Callback completeCallback = {});
};

}  // namespace Common

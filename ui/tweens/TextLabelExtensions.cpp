/*
 * Builds tweens that read and write a label through its raw pointer, with the label as their
 * target. The single-value methods share one path: no label gives an empty tween and the callback
 * is dropped, and a positive time goes through Finish. SetGradientColor chains a colour tween per
 * key into a sequence instead.
 */
#include "ui/tweens/TextLabelExtensions.h"

#include "engine/tween/Tweens.h"

namespace Common {

namespace tw = engine::tween;

namespace {
tw::Tween Finish(tw::Tween t, engine::TextLabel* target, TextLabelExtensions::Callback cb) {
  t.SetEase(tw::Ease::Linear).SetTarget(target);
  if (cb) t.OnComplete(std::move(cb));
  return t;
}
tw::Tween ColorTween(engine::TextLabel* l, engine::Color c, float time) {
  return tw::To([l] { return l->color(); }, [l](engine::Color v) { l->SetColor(v); }, c, time).SetTarget(l);
}
}  // namespace

tw::Tween TextLabelExtensions::SetAlpha(engine::TextLabel* target, float alpha, float time, Callback cb) {
  if (!target) return {};
  if (time <= 0) {
    target->SetAlpha(alpha);
    if (cb) cb();
    return {};
  }
  return Finish(
      tw::Fade([target] { return target->color(); }, [target](engine::Color c) { target->SetColor(c); }, alpha, time),
      target, std::move(cb));
}

tw::Tween TextLabelExtensions::SetColor(engine::TextLabel* target, engine::Color color, float time, Callback cb) {
  if (!target) return {};
  if (time <= 0) {
    target->SetColor(color);
    if (cb) cb();
    return {};
  }
  return Finish(ColorTween(target, color, time), target, std::move(cb));
}

tw::Tween TextLabelExtensions::SetMaxVisibleCharacters(engine::TextLabel* target, int count, float time, Callback cb) {
  if (!target) return {};
  if (time <= 0) {
    target->SetMaxVisibleCharacters(count);
    if (cb) cb();
    return {};
  }
  // From all visible, the tween starts at the count actually shown.
  int start = std::min(target->maxVisibleCharacters(), target->characterCount());
  // Without this write, a limit of 1000 on a 20-character label going to 0 would spend 98% of the
  // time above 20, with no visible change.
  target->SetMaxVisibleCharacters(start);
  return Finish(tw::To([target] { return target->maxVisibleCharacters(); },
                       [target](int v) { target->SetMaxVisibleCharacters(v); }, count, time),
                target, std::move(cb));
}

tw::Sequence TextLabelExtensions::SetGradientColor(engine::TextLabel* target, const Gradient& gradient, float time,
                                                   Callback cb) {
  tw::Sequence seq = tw::NewSequence();
  if (!target) return seq;
  seq.SetTarget(target);
  const auto& keys = gradient.colorKeys;
  float soFar = 0;
  float previousT = 0;
  for (size_t i = 0; i < keys.size(); ++i) {
    const GradientColorKey& k = keys[i];
    // A first key at 0 is applied during the call and adds no step; a later first key gets its own
    // tween.
    if (i == 0 && k.time <= 0) {
      target->SetColor(k.color);
      previousT = k.time;
      continue;
    }
    // The last key takes all the time left. With keys at 0, 0.25 and 0.5 and a time of 2, the
    // second key takes 0.5 and the last 2 - 0.5 = 1.5.
    float duration = i + 1 == keys.size() ? time - soFar : (k.time - previousT) * time;
    seq.Append(ColorTween(target, k.color, duration));
    soFar += duration;
    previousT = k.time;
  }
  if (cb) seq.AppendCallback(std::move(cb));
  return seq;
}

}  // namespace Common

/*
 * Hides a full page on Awake and animates it in and out in two halves, background and contents.
 * Awake stores the alpha of each background, sprite and label before setting it to zero, and
 * showing fades back to those stored values, so Awake has to run before the first show. The tweens
 * go through Keep into _running, where KillAnimations can reach them.
 */
#include "ui/popups/PopupScreenFullscreen.h"

#include <algorithm>

#include "app/sprites/SpriteRendererExtensions.h"
#include "engine/tween/Tweens.h"
#include "ui/tweens/TextLabelExtensions.h"

namespace tw = engine::tween;

void PopupScreenFullscreen::Awake() {
  for (UniversalSprite* s : _mainBG) {
    if (!s) continue;
    _alphaValues[s] = s->Color().a;
    s->SetAlpha(0, 0);
  }
  for (engine::Transform* t : _elems)
    if (t) t->SetLocalScale(engine::Vec3::Zero());
  for (engine::SpriteRenderer* r : _sprites) {
    if (!r) continue;
    _alphaValues[r] = r->color.a;
    r->color.a = 0;
  }
  for (engine::TextLabel* l : _labels) {
    if (!l) continue;
    _alphaValues[l] = l->alpha();
    l->SetAlpha(0);
  }
}

void PopupScreenFullscreen::Keep(tw::Tween t) {
  // Finished tweens are dropped on each add, so the list does not grow as the page is shown and
  // hidden again.
  std::erase_if(_running, [](const tw::Tween& r) { return !r.IsActive(); });
  if (t.IsActive()) _running.push_back(t);
}

// Elements grow to scale 1, not to a stored scale. A sprite added to the list after Awake has no
// stored alpha, so the map gives 0 and it stays invisible.
void PopupScreenFullscreen::FadeParts(bool in, float time) {
  for (engine::Transform* t : _elems)
    if (t) Keep(tw::Scale(t, in ? 1.0f : 0.0f, time));
  for (engine::SpriteRenderer* r : _sprites)
    if (r) Keep(Common::SpriteRendererExtensions::SetAlpha(r, in ? _alphaValues[r] : 0.0f, time));
  for (engine::TextLabel* l : _labels)
    if (l) Keep(Common::TextLabelExtensions::SetAlpha(l, in ? _alphaValues[l] : 0.0f, time));
}

engine::Coroutine PopupScreenFullscreen::OnShowCoroutine(Action callback) {
  float h = showTime / 2;
  for (UniversalSprite* s : _mainBG)
    if (s) Keep(s->SetAlpha(_alphaValues[s], h));
  // With the default 0.4 s, the background takes the first 0.2 s and the contents the next 0.2 s.
  co_await engine::WaitForSeconds{h};
  FadeParts(true, h);
  co_await engine::WaitForSeconds{h};
  if (callback) callback();
}

engine::Coroutine PopupScreenFullscreen::OnHideCoroutine(Action callback) {
  float h = hideTime / 2;
  FadeParts(false, h);
  co_await engine::WaitForSeconds{h};
  for (UniversalSprite* s : _mainBG)
    if (s) Keep(s->SetAlpha(0, h));
  co_await engine::WaitForSeconds{h};
  if (callback) callback();
}

void PopupScreenFullscreen::OnShow(Action callback) { StartCoroutine(OnShowCoroutine(std::move(callback))); }

void PopupScreenFullscreen::OnHide(Action callback) { StartCoroutine(OnHideCoroutine(std::move(callback))); }

void PopupScreenFullscreen::KillAnimations() {
  AbstractPopupScreen::KillAnimations();
  for (tw::Tween& t : _running) t.Kill(false);
  _running.clear();
}

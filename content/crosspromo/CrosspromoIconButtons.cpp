/*
 * Drives the icon button from its first check to its endless shake. CheckForShow asks the icon
 * controller whether the type may be shown, LoadSprite puts the cached picture on the renderer,
 * and Show counts the display and starts a tween sequence that ends by calling ShakeLoop, which
 * keeps restarting itself. The sequences carry the button as their target, which is how a repeated
 * Show finds and stops them.
 */
#include "content/crosspromo/CrosspromoIconButtons.h"

#include <algorithm>

#include "content/crosspromo/CrosspromoController.h"
#include "content/crosspromo/CrosspromoLoadManager.h"
#include "content/loader/LoadPath/LoadPaths.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"

namespace ZLK::Crosspromo::Icon {

namespace tween = engine::tween;
using engine::tween::Ease;
using engine::tween::LoopType;

void BaseCrosspromoIconButton::Inject(engine::di::Container& c) {
  AbstractButton::Inject(c);
  Set(c.TryResolve<CrosspromoController>(), c.TryResolve<CrosspromoLoadManager>());
}

void BaseCrosspromoIconButton::CheckForShow() {
  if (!_iconSprite || _scale <= 0) return;
  IconController* icons = _crosspromoController ? _crosspromoController->IconCtrl() : nullptr;
  if (!icons || !_crosspromoLoadManager) {
    // The check may be repeated, so the warning is logged once per button.
    if (!_missingLogged)
      engine::Log::Warning("Crosspromo: the icon button " + gameObject()->name() +
                           " has no cross-promotion controller or load manager; it stays hidden");
    _missingLogged = true;
    return;
  }
  // The picture is read from disk only when the icon may be shown, and Show runs only once the
  // picture is in place, so a failed load is not counted as a display.
  if (icons->IsAvailable(_iconType) && LoadSprite()) Show();
}

// Uses both pointers without testing them; CheckForShow has done so.
bool BaseCrosspromoIconButton::LoadSprite() {
  const std::string bundleId = _crosspromoController->IconCtrl()->CurrentAppBundleId();
  auto sprite = _crosspromoLoadManager->LoadSprite(Loader::LoadPaths::GetCrosspromoIconCachePath(bundleId, _iconType));
  if (!sprite) return false;
  _iconSprite->sprite = sprite;
  _iconSprite->color = engine::Color::White();
  // With the default `_scale` of 2, a picture 400 pixels wide gets 2 * 100 / 400 = 0.5. The lower
  // bound of 1 keeps a zero width from dividing by zero. Height follows the same factor, so the
  // proportions stay.
  const float scale = _scale * kIconPixelsPerScale / std::max(sprite->rect().width, 1.0f);
  _iconSprite->transform()->SetLocalScale({scale, scale, scale});
  return true;
}

void BaseCrosspromoIconButton::Show() {
  engine::Transform* t = transform();
  // Shown again (a second successful check): the earlier pop-up and shake stop where they are,
  // and the button goes back to its place before it starts over.
  tween::Kill(this);
  // Noted on the first Show only: a later one may interrupt a shake with the button up to 0.1 off
  // its place, and reading x then would make that offset permanent.
  if (!_restNoted) {
    _restX = t->localPosition().x;
    _restNoted = true;
  }
  engine::Vec3 at = t->localPosition();
  at.x = _restX;
  t->SetLocalPosition(at);

  gameObject()->SetActive(true);
  if (IconController* icons = _crosspromoController ? _crosspromoController->IconCtrl() : nullptr)
    icons->Show(_iconType);
  t->SetLocalScale({0, 0, 0});
  // The wait, grow and pulse take 0.5 + 0.4 + 4 * 0.35 = 2.3 seconds. The pulse count is even, so
  // the last leg brings the scale back to 1 before the shaking begins.
  tween::NewSequence()
      .AppendInterval(kShowDelay)
      .Append(tween::Scale(t, 1.0f, kGrowDuration).SetEase(Ease::OutBack))
      .Append(tween::Scale(t, kPulseScale, kPulseDuration).SetLoops(kPulseLoops, LoopType::Yoyo))
      .AppendCallback([this] { ShakeLoop(); })
      .SetTarget(this);
}

void BaseCrosspromoIconButton::ShakeLoop() {
  engine::Transform* t = transform();
  // Read while the button is at rest, since each round ends by moving back to x. One round goes x,
  // +0.1, -0.1, +0.1, -0.1, x: five steps of 0.1 seconds after the 10 second rest.
  const float x = t->localPosition().x;
  tween::NewSequence()
      .AppendInterval(kShakeRest)
      .Append(tween::LocalMoveX(t, x + ShakeOffset, kShakeStepDuration).SetEase(Ease::Linear))
      .Append(tween::LocalMoveX(t, x - ShakeOffset, kShakeStepDuration)
                  .SetEase(Ease::Linear)
                  .SetLoops(kShakeSwings, LoopType::Yoyo))
      .Append(tween::LocalMoveX(t, x, kShakeStepDuration).SetEase(Ease::Linear))
      .AppendCallback([this] { ShakeLoop(); })
      .SetTarget(this);
}

void BaseCrosspromoIconButton::ButtonAction() {
  if (IconController* icons = _crosspromoController ? _crosspromoController->IconCtrl() : nullptr)
    icons->Click(_iconType);
}

// Reached only after the picture has loaded, so the other object is not hidden for an icon that
// cannot appear.
void SmallIconButton::Show() {
  if (_replacedObject) _replacedObject->SetActive(false);
  BaseCrosspromoIconButton::Show();
}

}  // namespace ZLK::Crosspromo::Icon

/*
 * Each hand plays one tween sequence per run: place the hand, fade it in, press or move, fade it
 * out, wait. The last step calls Show again with a copy of the same settings, so a hint repeats
 * until Hide kills the sequence. Show also kills the running sequence first, since the hands are
 * shared and a new show may arrive in the middle of an old one. The shadow works apart from them,
 * with one fade at a time and a collider switched along with it.
 */
#include "game/tutorial/Tutors.h"

#include "app/sprites/SpriteRendererExtensions.h"
#include "app/transform/SceneObjectExtensions.h"
#include "engine/physics/Collider.h"
#include "engine/render/TrailRenderer.h"

namespace Common::Tutorial {

using engine::tween::NewSequence;

void LogHandWithoutSprites(const engine::Component& hand, bool& logged) {
  // The caller keeps the flag, so a hand that is shown again and again logs the error once.
  if (logged) return;
  logged = true;
  engine::Log::Error("Tutorial: the hand '" + hand.gameObject()->name() + "' has no sprites; it shows nothing");
}

void TapTutor::Show(TapTutorialObjectSettings settings) {
  AbstractTutor::Show(settings);
  transform()->SetLocalScale({1, 1, 1});
  const engine::Vec3 own = transform()->position();
  // Only x and y follow the target; the hand keeps its own depth.
  transform()->SetPosition({settings.Position().x, settings.Position().y, own.z});
  _tween.Kill();
  auto seq = NewSequence();
  seq.SetTarget(this);
  // Fading in as the first step makes the press start on a fully visible hand.
  seq.Append(SetVisualAlpha(1, kFadeTime));
  if (_visualRoot)
    seq.Append(engine::tween::Scale(_visualRoot, kPressScale, kPressTime)
                   .SetLoops(kPressLoops, engine::tween::LoopType::Yoyo));
  else seq.AppendInterval(kPressTime * kPressLoops);
  seq.Append(SetVisualAlpha(0, kFadeTime));
  seq.AppendInterval(settings.RepeatDelayTime());
  // The settings are captured by value, because the callback runs long after this call has
  // returned.
  seq.AppendCallback([this, settings] { Show(settings); });
  _tween = seq;
}

void TapTutor::Hide() {
  _tween.Kill();
  _tween = SetVisualAlpha(0, kFadeTime);
}

void SwypeTutor::SetTrailActive(bool active) {
  if (_trail) _trail->gameObject()->SetActive(active);
}

// Clears the old points first, so switching the trail back on does not bring up the previous line.
void SwypeTutor::ResetTrail(SwypeTutorialType type) {
  if (!_trail) return;
  _trail->Clear();
  SetTrailActive(Has(type, SwypeTutorialType::Trail));
}

void SwypeTutor::Show(SwypeTutorialObjectSettings settings) {
  AbstractTutor::Show(settings);
  _tween.Kill();
  // The jump back to the start must not draw a streak across the scene.
  ResetTrail(settings.Type());
  transform()->SetPosition(settings.StartPos());
  const bool hand = Has(settings.Type(), SwypeTutorialType::Hand);
  auto seq = NewSequence();
  seq.SetTarget(this);
  if (hand) seq.Append(SetVisualAlpha(1, kFadeTime)).AppendInterval(kPauseTime);
  const SwypeTutorialType type = settings.Type();
  // Clears once more just before the move, dropping points gathered while the hand was placed and
  // faded in.
  seq.AppendCallback([this, type] { ResetTrail(type); });
  // A swipe without a path holds the hand where it starts for the move's time.
  if (settings.Path().empty()) seq.AppendInterval(kMoveTime);
  else seq.Append(engine::tween::Path(transform(), settings.Path(), kMoveTime).SetEase(settings.EaseType()));
  seq.AppendInterval(kPauseTime);
  if (hand) {
    seq.Append(SetVisualAlpha(0, kFadeTime));
    // The line goes once the hand has faded, so it does not stay behind during the wait.
    seq.AppendCallback([this] {
      if (_trail) _trail->Clear();
    });
    seq.AppendInterval(kPauseTime);
  }
  seq.AppendInterval(settings.RepeatDelayTime());
  seq.AppendCallback([this, settings] { Show(settings); });
  _tween = seq;
}

void SwypeTutor::Hide() {
  AbstractTutor::Hide();
  _tween.Kill();
  _tween = {};
  SetVisualAlpha(0, kHideTime);
  SetTrailActive(false);
}

// Puts the copy on the tutorial layer and makes it transparent until a drag starts. Renderers that
// are disabled at this moment are left out, so later fades do not touch them.
DragAndDropPhantom::DragAndDropPhantom(engine::GameObject* instance) : _phantom(instance) {
  if (!instance) return;
  SceneObjectExtensions::SetLayerRecursively(instance, engine::layers::kTutorial);
  for (engine::SpriteRenderer* s : instance->GetComponentsInChildren<engine::SpriteRenderer>()) {
    if (!s->enabled()) continue;
    SpriteRendererExtensions::SetAlpha(s, 0, 0);
    _spriteRenderers.emplace_back(s);
  }
}

void DragAndDropPhantom::SetAlpha(float alpha, float time) {
  // A renderer may be destroyed while the phantom lives, so each reference is checked.
  for (const auto& ref : _spriteRenderers)
    if (engine::SpriteRenderer* s = ref.get()) SpriteRendererExtensions::SetAlpha(s, alpha, time);
}

void DragAndDropTutor::Show(DragAndDropObjectSettings settings) {
  AbstractTutor::Show(settings);
  DragAndDropPhantom* current = settings.Phantom();
  // The phantom must be held by a shared pointer for this to yield a usable weak one;
  // DragAndDropObject::GetPhantom creates it that way.
  _currentPhantom = current ? current->weak_from_this() : std::weak_ptr<DragAndDropPhantom>{};
  transform()->SetPosition(settings.StartPos());
  const bool withPhantom = Has(settings.Type(), DragAndDropTutorialType::Phantom) && current && current->Phantom();
  if (withPhantom && _phantomsParent) {
    engine::Transform* p = current->Phantom()->transform();
    p->SetParent(_phantomsParent, false);
    // Centred on its parent under the hand, so the single Move below carries both.
    p->SetLocalPosition({0, 0, 0});
  }
  _tween.Kill();
  const bool hand = Has(settings.Type(), DragAndDropTutorialType::Hand);
  auto seq = NewSequence();
  seq.SetTarget(this);
  if (hand) {
    seq.Append(SetVisualAlpha(1, kFadeTime));
    if (_visualRoot) seq.Append(engine::tween::Scale(_visualRoot, kPressScale, kPressTime));
    else seq.AppendInterval(kPressTime);
    seq.AppendInterval(kPauseTime);
  }
  // The callbacks hold a weak pointer, so a phantom that goes in the middle of a drag is skipped.
  std::weak_ptr<DragAndDropPhantom> phantom = withPhantom ? _currentPhantom : std::weak_ptr<DragAndDropPhantom>{};
  if (withPhantom)
    seq.AppendCallback([phantom] {
      // Appears after the press, as if the hand had picked it up, and fades once the hand reaches
      // the target.
      if (auto p = phantom.lock()) p->SetAlpha(kPhantomAlpha, 0);
    });
  seq.Append(engine::tween::Move(transform(), settings.TargetPos(), kMoveTime).SetEase(engine::tween::Ease::Linear));
  if (withPhantom)
    seq.AppendCallback([phantom] {
      if (auto p = phantom.lock()) p->SetAlpha(0, kPhantomFadeTime);
    });
  if (hand) {
    seq.AppendInterval(kPauseTime);
    if (_visualRoot) seq.Append(engine::tween::Scale(_visualRoot, 1.0f, kPressTime));
    else seq.AppendInterval(kPressTime);
    // Started from a callback and not appended, so the fade runs during the repeat delay and does
    // not lengthen the cycle.
    seq.AppendCallback([this] { SetVisualAlpha(0, kHideTime); });
  }
  seq.AppendInterval(settings.RepeatDelayTime());
  seq.AppendCallback([this, settings] { Show(settings); });
  _tween = seq;
}

void DragAndDropTutor::Hide() {
  _tween.Kill();
  _tween = SetVisualAlpha(0, kHideTime);
  // The phantom fades with the hand, since killing the sequence also drops the step that would
  // have faded it.
  if (auto phantom = _currentPhantom.lock()) phantom->SetAlpha(0, kHideTime);
}

void Shadow::SetAlpha(float alpha, std::function<void()> done) {
  // Stops a fade still under way, so two of them do not drive the same alpha.
  _tween.Kill();
  if (!_sprite) {
    // Without a sprite there is nothing to wait for, yet the callback must run: Hide relies on it
    // to switch the collider off.
    if (done) done();
    return;
  }
  _tween = SpriteRendererExtensions::SetAlpha(_sprite, alpha, kFadeTime, [this, done] {
    // The handle is cleared before the callback, so a fade started from there would keep its own
    // handle.
    _tween = {};
    if (done) done();
  });
  // Ties the tween to this component, because its callback uses this.
  _tween.SetLink(this);
}

void Shadow::Show() {
  SetAlpha(_showAlpha, nullptr);
  // The collider is on from the start of the fade in, while Hide leaves it on until the fade out
  // has finished.
  if (_collider) _collider->SetEnabled(true);
}

void Shadow::Hide() {
  SetAlpha(0, [this] {
    if (_collider) _collider->SetEnabled(false);
  });
}

}  // namespace Common::Tutorial

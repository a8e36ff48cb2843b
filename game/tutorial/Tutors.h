// The shared visuals of the idle hints, owned by the scene's TutorialController: the hands that
// tap, swipe and drag, the faded copy a drag carries, and the shadow over the scene.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/tutorial/TutorialSettings.h"

namespace engine {
class Collider;
class TrailRenderer;
}  // namespace engine

namespace Common::Tutorial {

// Logs a hand without pictures once per hand, so a broken template shows in the log, not as a crash.
void LogHandWithoutSprites(const engine::Component& hand, bool& logged);

template <typename T>
class AbstractTutor : public engine::Component {
 public:
  bool _rotatable = true;
  engine::Transform* _visualRoot = nullptr;
  std::vector<engine::SpriteRenderer*> _sprites;

  virtual void Show(T settings) {
    if (_rotatable && _visualRoot) _visualRoot->SetRotation(engine::Quat::Euler(0, 0, settings.VisualRotationZ()));
  }
  virtual void Hide() {}

  // A fade of every sprite from the first one's alpha; nothing (logged once) without sprites.
  engine::tween::Tween SetVisualAlpha(float targetAlpha, float time) {
    if (_sprites.empty() || !_sprites.front()) {
      LogHandWithoutSprites(*this, _loggedNoSprites);
      return engine::tween::To([] { return 0.0f; }, [](float) {}, 0.0f, time);
    }
    auto* self = this;
    return engine::tween::To([self] { return self->_sprites.front()->color.a; },
                             [self](float a) {
                               for (engine::SpriteRenderer* s : self->_sprites)
                                 if (s) s->color.a = a;
                             },
                             targetAlpha, time)
        .SetTarget(this);
  }
  // The hand's alpha as drawn now (0 without sprites).
  float VisualAlpha() const { return _sprites.empty() || !_sprites.front() ? 0.0f : _sprites.front()->color.a; }
  const engine::tween::Tween& RunningTween() const { return _tween; }

 protected:
  engine::tween::Tween _tween;
  bool _loggedNoSprites = false;
};

class TapTutor : public AbstractTutor<TapTutorialObjectSettings> {
 public:
  static constexpr float kFadeTime = 0.4f;
  static constexpr float kPressScale = 0.9f;
  static constexpr float kPressTime = 0.4f;
  static constexpr int kPressLoops = 4;  // two presses, there and back
  void Show(TapTutorialObjectSettings settings) override;
  void Hide() override;
};

class SwypeTutor : public AbstractTutor<SwypeTutorialObjectSettings> {
 public:
  static constexpr float kFadeTime = 0.4f;
  static constexpr float kPauseTime = 0.2f;
  static constexpr float kMoveTime = 0.8f;
  static constexpr float kHideTime = 0.2f;
  engine::TrailRenderer* _trail = nullptr;
  void Show(SwypeTutorialObjectSettings settings) override;
  void Hide() override;

 protected:
  // Clears the trail and shows it exactly when the settings ask for it.
  void ResetTrail(SwypeTutorialType type);
  void SetTrailActive(bool active);
};

// A faded copy of the dragged object that travels with the drag hand.
class DragAndDropPhantom : public std::enable_shared_from_this<DragAndDropPhantom> {
 public:
  // Moves `instance` and its children to the "Tutorial" layer and makes its sprites transparent.
  explicit DragAndDropPhantom(engine::GameObject* instance);
  virtual ~DragAndDropPhantom() = default;
  engine::GameObject* Phantom() const { return _phantom.get(); }
  virtual void SetAlpha(float alpha, float time);

 protected:
  engine::Ref<engine::GameObject> _phantom;
  std::vector<engine::Ref<engine::SpriteRenderer>> _spriteRenderers;
};

class DragAndDropTutor : public AbstractTutor<DragAndDropObjectSettings> {
 public:
  static constexpr float kFadeTime = 0.4f;
  static constexpr float kPressScale = 0.9f;
  static constexpr float kPressTime = 0.2f;
  static constexpr float kPauseTime = 0.2f;
  static constexpr float kMoveTime = 0.8f;
  static constexpr float kPhantomAlpha = 0.5f;
  static constexpr float kPhantomFadeTime = 0.1f;
  static constexpr float kHideTime = 0.2f;
  engine::Transform* _phantomsParent = nullptr;
  void Show(DragAndDropObjectSettings settings) override;
  void Hide() override;
  DragAndDropPhantom* CurrentPhantom() const { return _currentPhantom.lock().get(); }

 private:
  // Weak: the phantom belongs to its hint object, which may go while the hand still runs.
  std::weak_ptr<DragAndDropPhantom> _currentPhantom;
};

// A dark sheet over the scene while a shadowed hint shows; its collider keeps taps off what is
// under it.
class Shadow : public engine::Component {
 public:
  static constexpr float kFadeTime = 0.2f;
  float _showAlpha = 0.6f;
  engine::SpriteRenderer* _sprite = nullptr;
  engine::Collider* _collider = nullptr;
  void Show();
  void Hide();

 private:
  void SetAlpha(float alpha, std::function<void()> done);
  engine::tween::Tween _tween;
};

}  // namespace Common::Tutorial

// The icon button a scene places for the promoted app: hidden until the scene's UI controller asks
// it to show and the icon is available, then it pops up with a bounce and shakes every ten seconds
// until the scene ends. A press counts the click and opens the app's page through the gate.
#pragma once
#include "app/scenes/AbstractSceneUiController.h"
#include "content/data/ZlkEnums.h"
#include "ui/buttons/AbstractButton.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace ZLK::Crosspromo {
class CrosspromoController;
class CrosspromoLoadManager;
}  // namespace ZLK::Crosspromo

namespace ZLK::Crosspromo::Icon {

class BaseCrosspromoIconButton : public AbstractButton, public ICrosspromoIconButton {
 public:
  // How far one shake moves the button sideways, in local units.
  static constexpr float ShakeOffset = 0.1f;
  // The pop-up: a wait, a grow with an overshoot, then a pulse back and forth.
  static constexpr float kShowDelay = 0.5f;
  static constexpr float kGrowDuration = 0.4f;
  static constexpr float kPulseScale = 1.05f;
  static constexpr float kPulseDuration = 0.35f;
  static constexpr int kPulseLoops = 4;
  // The shake: a rest, one step out, three swings across, one step back.
  static constexpr float kShakeRest = 10.0f;
  static constexpr float kShakeStepDuration = 0.1f;
  static constexpr int kShakeSwings = 3;
  // The icon is `_scale` times this many pixels wide, whatever the size of its picture.
  static constexpr float kIconPixelsPerScale = 100.0f;

  CrosspromoIconType _iconType = CrosspromoIconType::Unknown;
  float _scale = 2.0f;
  engine::SpriteRenderer* _iconSprite = nullptr;

  void Inject(engine::di::Container& c) override;
  // Without a container (tests).
  void Set(CrosspromoController* controller, CrosspromoLoadManager* loadManager) {
    _crosspromoController = controller;
    _crosspromoLoadManager = loadManager;
  }

  void CheckForShow() override;
  virtual void Show();
  void ButtonAction() override;

 private:
  // Puts the promoted app's icon on `_iconSprite`, `_scale` units wide; false when it cannot load.
  bool LoadSprite();
  void ShakeLoop();

  CrosspromoController* _crosspromoController = nullptr;
  CrosspromoLoadManager* _crosspromoLoadManager = nullptr;
  bool _missingLogged = false;
  bool _restNoted = false;
  float _restX = 0;
};

// The small icon, standing in for another object of the scene while it shows.
class SmallIconButton : public BaseCrosspromoIconButton {
 public:
  engine::GameObject* _replacedObject = nullptr;

  void Show() override;
};

}  // namespace ZLK::Crosspromo::Icon

// The interaction scene's play button: each press plays the character's next animation. Left
// alone it presses itself, 3 s after it starts and 7 s after each finished animation.
#pragma once
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"
#include "game/tutorial/ITutorialObject.h"
#include "ui/buttons/AbstractButton.h"

class CharacterInteractionCharacter;
class PopupManager;

class CharacterInteractionSceneLauchAnimationButton : public AbstractButton, public Common::Tutorial::ITutorialObject {
 public:
  static constexpr float kFirstLaunchDelay = 3.0f;
  static constexpr float kNextLaunchDelay = 7.0f;

  CharacterInteractionCharacter* _character = nullptr;

  bool IsAvailable() const override { return true; }
  engine::Transform* TutorialTarget() const override;

  void Inject(engine::di::Container& c) override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void ButtonAction() override;

  void Initialize(CharacterInteractionCharacter* character) { _character = character; }
  void Lock();
  void Unlock();
  void AutoLaunchAnimation();
  bool AutoLaunchPending() const { return _autoLaunch.IsActive(); }

 private:
  void Schedule(float delay);
  void Cancel();
  engine::Coroutine ScheduleAtEndOfFrame(float delay);

  engine::Ref<PopupManager> _popupManager;
  engine::tween::Tween _autoLaunch;
};

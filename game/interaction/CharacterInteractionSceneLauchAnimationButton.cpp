/*
 * Runs the play button and its timer. A press and a timed launch take the same path through
 * ButtonAction, which drops the waiting launch and asks the character for its next animation.
 * Start sets the first wait with touch off; from then on Lock and Unlock switch touch and timer
 * together. At most one waiting launch is held, in _autoLaunch.
 */
#include "game/interaction/CharacterInteractionSceneLauchAnimationButton.h"

#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "engine/tween/Tweens.h"
#include "game/interaction/CharacterInteractionCharacter.h"
#include "ui/popups/PopupManager.h"

engine::Transform* CharacterInteractionSceneLauchAnimationButton::TutorialTarget() const {
  // Falls back step by step: the character's own tutorial waypoint, then the character itself, and
  // this button when no character is set.
  if (!_character) return transform();
  if (engine::Transform* wp = _character->TutorialWp()) return wp;
  return _character->transform();
}

void CharacterInteractionSceneLauchAnimationButton::Inject(engine::di::Container& c) {
  AbstractButton::Inject(c);
  _popupManager = c.TryResolve<PopupManager>();
}

void CharacterInteractionSceneLauchAnimationButton::OnEnable() {
  AbstractButton::OnEnable();
  // A popup that shows raises OnTutorAction just as a press does. Passing this as the owner lets
  // OnDisable take the handler off again.
  if (PopupManager* popups = _popupManager.get())
    popups->OnPopupShow.Add([this](PopupId) { OnTutorAction.Invoke(); }, this);
}

void CharacterInteractionSceneLauchAnimationButton::OnDisable() {
  AbstractButton::OnDisable();
  if (PopupManager* popups = _popupManager.get()) popups->OnPopupShow.RemoveOwner(this);
}

void CharacterInteractionSceneLauchAnimationButton::Start() {
  // The button takes no touches until the first Unlock, but the timer can still launch.
  SetColliderState(false);
  StartCoroutine(ScheduleAtEndOfFrame(kFirstLaunchDelay));
}

engine::Coroutine CharacterInteractionSceneLauchAnimationButton::ScheduleAtEndOfFrame(float delay) {
  co_await engine::WaitForEndOfFrame{};
  Schedule(delay);
}

void CharacterInteractionSceneLauchAnimationButton::ButtonAction() {
  OnTutorAction.Invoke();
  // A press 2 s into a 7 s wait must drop the launch due 5 s later, or it would follow on its own.
  Cancel();
  if (_character) _character->LaunchNextAnimation();
}

void CharacterInteractionSceneLauchAnimationButton::AutoLaunchAnimation() { ButtonAction(); }

void CharacterInteractionSceneLauchAnimationButton::Lock() {
  SetColliderState(false);
  Cancel();
}

void CharacterInteractionSceneLauchAnimationButton::Unlock() {
  SetColliderState(true);
  Schedule(kNextLaunchDelay);
}

void CharacterInteractionSceneLauchAnimationButton::Schedule(float delay) {
  // A launch still waiting is replaced: two unlocks in a row must not leave two launches.
  Cancel();
  _autoLaunch = engine::tween::DelayedCall(delay, [this] { AutoLaunchAnimation(); }).SetLink(this);
}

void CharacterInteractionSceneLauchAnimationButton::Cancel() {
  _autoLaunch.Kill();
  _autoLaunch = {};
}

// The coloured character of the interaction scene. It plays one animation type at a time: it
// hides, reappears at the type's waypoint, takes the coloured item when the animation wants it,
// plays, and gives the item back. The animator drives the steps through its events
// ("HideCharacterComplete", "ShowCharacterComplete", "RebindItem", "AnimationComplete"); a
// character without a usable animator falls back to 1 s timers.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "app/session/ItemId.h"
#include "game/coloring/ColoringItem.h"
#include "game/interaction/CharacterInteractionAnimationType.h"

class CharacterInteractionScene;
class SessionData;
class SessionService;
class SoundManager;

namespace engine {
class Transform;
}

class CharacterInteractionCharacter : public ColoringItem {
 public:
  using AnimationType = CharacterInteractionAnimationType;

  static constexpr const char* SHOW_HIDE_ANIM_PARAN_NAME = "Hide_Show";
  static constexpr const char* Number = "Number";
  // Animator trigger per type, indexed by the type's value; None has none.
  static constexpr std::array<const char*, 4> _animationClipsNames = {"", "Action_1", "Action_2", "Action_3"};
  static constexpr const char* kMoveCharacterSound = "s_Interaction.MoveCharacter";
  // Squared distance in x, y under which the character counts as standing at a waypoint.
  static constexpr float kAtWaypointSqrDistance = 0.1f;
  static constexpr float kItemHideTime = 1.0f;
  // In place of a hide, show or action clip when the animator cannot play it.
  static constexpr float kNoAnimationDelay = 1.0f;

  // Template values.
  engine::Transform* _root = nullptr;
  // Item holders indexed by the ItemId value; entry 0 stands for None.
  std::vector<engine::Transform*> _itemInCharacterWPs;
  engine::Transform* _tutorialWP = nullptr;

  engine::Transform* TutorialWp() const { return _tutorialWP; }
  AnimationType CurrentAnimationType() const { return _animationType; }
  // From the launch of an animation to its completion.
  bool IsAnimating() const { return _animating; }
  float ScaleModifier() const { return _scaleModifier; }
  CharacterInteractionScene* Scene() const { return _scene; }
  static const char* TriggerOf(AnimationType type);

  void Inject(engine::di::Container& c) override;
  void Awake() override;
  void Start() override;

  void Initialize(CharacterInteractionScene* scene, engine::Animator* backgroundItemAnimator);
  void LaunchNextAnimation();
  void LaunchAnimation(AnimationType type);

  // Animation events.
  void HideCharacterComplete();
  void ShowCharacterComplete();
  void RebindItem();
  void AnimationComplete();

  // The holder for `item`; an item outside the list gets the first holder (logged).
  engine::Transform* ItemHolder(ItemId item) const;

 private:
  ItemId SessionItem() const;
  const SessionData* Session() const;
  bool ItemTakesPart() const;
  // True when the character's animator has `parameter`; without it the step runs on a timer.
  bool AnimatorHas(const char* parameter) const;
  void SetTypeTrigger();
  void After(float seconds, void (CharacterInteractionCharacter::*step)());
  engine::Coroutine AssignRootOffsetNextFrame();

  engine::Animator* _backgroundItemAnimator = nullptr;
  CharacterInteractionScene* _scene = nullptr;
  AnimationType _animationType = AnimationType::None;
  float _scaleModifier = 1;
  bool _assignRootOffset = false;
  bool _animating = false;
  SoundManager* _soundManager = nullptr;
  SessionService* _sessionService = nullptr;
};

// The root of one character-and-item scene template of the interaction scene: its waypoints, the
// coloured item, the animation button and the next-character button. On its first update it
// hands the character its place, anchors the screen furniture to the main camera, plays its
// appear animation and puts the next character's button off screen; after the second finished
// animation that button slides in.
#pragma once
#include <vector>

#include "app/session/CharacterID.h"
#include "engine/core/Component.h"
#include "engine/core/Vec3.h"
#include "game/interaction/CharacterInteractionAnimationType.h"

class CharacterInteractionCharacter;
class CharacterInteractionSceneLauchAnimationButton;
class ColoringItem;
class SceneCameras;
class SelectCharacterColoringButton;
class SessionService;
namespace Common {
class PrefabsContainer;
}
namespace engine {
class Animator;
class CameraAnchor;
class Transform;
}  // namespace engine

class CharacterInteractionScene : public engine::Component {
 public:
  static constexpr const char* Draw = "Draw";
  static constexpr const char* Show = "Show";
  static constexpr engine::Vec3 kNextCharacterButtonStart{4.5f, 0, 0};
  static constexpr float kNextCharacterButtonShift = -2.0f;
  static constexpr float kNextCharacterButtonMoveTime = 0.5f;
  static constexpr int kAnimationsBeforeNextCharacter = 2;
  static constexpr float kItemAppearTime = 1.0f;

  // Template values.
  engine::Animator* _sceneAppearAnimator = nullptr;
  engine::Transform* _characterWP = nullptr;
  engine::Transform* _characterWithItemWP = nullptr;
  engine::Transform* _itemWithBackgroundWP = nullptr;
  engine::Transform* _characterWithBackgroundWP = nullptr;
  engine::Transform* _newCharacterButtonWP = nullptr;
  engine::Animator* _backgroundItemAnimator = nullptr;  // optional
  ColoringItem* _item = nullptr;                        // optional
  // Left empty, every camera anchor under the scene.
  std::vector<engine::CameraAnchor*> _anchors;
  CharacterInteractionSceneLauchAnimationButton* _animationButton = nullptr;
  // The hot-spot the idle drag hint shows the character being taken to; optional.
  engine::Transform* _dragTutorialTarget = nullptr;

  // The fixed order of characters: the one after `current`; a character outside it is taken as
  // the order's first entry (logged).
  static CharacterID NextCharacter(CharacterID current);

  void Inject(engine::di::Container& c) override;
  void Awake() override;
  void Update() override;

  void Initialize(CharacterInteractionCharacter* character);
  engine::Transform* GetProperWP(CharacterInteractionAnimationType type) const;
  engine::Transform* Item() const;
  void BlockAnimationButtons();
  void UnlockAnimationButtons(CharacterInteractionAnimationType type);
  void RestoreItem();

  CharacterInteractionCharacter* Character() const { return _character; }
  SelectCharacterColoringButton* NextCharacterButton() const { return _nextCharacterButton; }
  bool NextCharacterButtonShowed() const { return _nextCharacterButtonShowed; }
  int AnimationsCount() const { return _animationsCount; }

 private:
  void FirstUpdate();
  void ShowNextCharacterButton();

  CharacterInteractionCharacter* _character = nullptr;
  SelectCharacterColoringButton* _nextCharacterButton = nullptr;
  bool _nextCharacterButtonShowed = false;
  int _animationsCount = 0;
  engine::Transform* _itemParent = nullptr;
  engine::Vec3 _itemPos{};
  bool _started = false;

  engine::di::Container* _container = nullptr;
  SceneCameras* _sceneCameras = nullptr;
  SessionService* _sessionService = nullptr;
  Common::PrefabsContainer* _prefabsContainer = nullptr;
};

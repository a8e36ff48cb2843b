/*
 * Holds the places, item and buttons of the interaction scene and serves the character that plays
 * in it. Initialize receives the character and should run before the first Update, where the
 * one-time setup hands the scene to it. From then on the character calls back: it asks for
 * waypoints and the item, locks the animation button at a launch, and unlocks it and returns the
 * item at the end. Finished animations are counted, and enough of them bring in the button for the
 * next character.
 */
#include "game/interaction/CharacterInteractionScene.h"

#include <array>
#include <string>
#include <utility>

#include "app/enums/StringEnumConverter.h"
#include "app/prefabs/PrefabsContainer.h"
#include "app/scenes/SceneCameras.h"
#include "app/session/SessionService.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Quat.h"
#include "engine/di/Container.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraAnchor.h"
#include "engine/tween/Tweens.h"
#include "game/coloring/ColoringItem.h"
#include "game/interaction/CharacterInteractionCharacter.h"
#include "game/interaction/CharacterInteractionDragAndDrop.h"
#include "game/interaction/CharacterInteractionSceneLauchAnimationButton.h"
#include "game/menu/SelectCharacterColoringButton.h"

namespace {
using Type = CharacterInteractionAnimationType;

// The road through the characters: Plinn, Tumik, Reeva, Vorlo, Gobbi and round again.
constexpr std::array<std::pair<CharacterID, CharacterID>, 5> _charactersOrder{{
    {CharacterID::Plinn, CharacterID::Tumik},
    {CharacterID::Tumik, CharacterID::Reeva},
    {CharacterID::Reeva, CharacterID::Vorlo},
    {CharacterID::Vorlo, CharacterID::Gobbi},
    {CharacterID::Gobbi, CharacterID::Plinn},
}};

// A value without a name is printed as its number, so the log still tells which one it was.
std::string NameOf(CharacterID c) {
  return std::string(Common::Utils::StringEnumConverter::NameOf(c).value_or(std::to_string(static_cast<int>(c))));
}
}  // namespace

// Looks for the pair that starts with the current character: Vorlo gives Gobbi, and Gobbi closes
// the ring with Plinn. None starts no pair, so without a session the result is Tumik, with an
// error logged.
CharacterID CharacterInteractionScene::NextCharacter(CharacterID current) {
  for (const auto& [from, to] : _charactersOrder)
    if (from == current) return to;
  engine::Log::Error("CharacterInteractionScene: no character follows " + NameOf(current) + "; taking " +
                     NameOf(_charactersOrder.front().first) + "'s next, " + NameOf(_charactersOrder.front().second));
  return _charactersOrder.front().second;
}

void CharacterInteractionScene::Inject(engine::di::Container& c) {
  // Kept because the next-character button is created only in FirstUpdate, which needs the
  // container again.
  _container = &c;
  _sceneCameras = c.TryResolve<SceneCameras>();
  _sessionService = c.TryResolve<SessionService>();
  _prefabsContainer = c.TryResolve<Common::PrefabsContainer>();
}

void CharacterInteractionScene::Awake() {
  // Anchors assigned beforehand win; the children are searched only when the list is empty.
  if (_anchors.empty()) _anchors = gameObject()->GetComponentsInChildren<engine::CameraAnchor>(true);
}

void CharacterInteractionScene::Update() {
  if (_started) return;
  // Set before the call, so the setup runs once even when FirstUpdate returns early.
  _started = true;
  FirstUpdate();
}

// A null character ends here and leaves the animation button without one. A missing waypoint is
// only logged, and the button still gets its character.
void CharacterInteractionScene::Initialize(CharacterInteractionCharacter* character) {
  _character = character;
  if (!character) {
    engine::Log::Error("CharacterInteractionScene '" + gameObject()->name() + "': no character to play with");
    return;
  }
  // Only parent and position change. The local scale is left alone, because the character reads
  // its _scaleModifier from it in Start.
  if (_characterWP) {
    character->transform()->SetParent(_characterWP, false);
    character->transform()->SetLocalPosition({0, 0, 0});
  } else {
    engine::Log::Error("CharacterInteractionScene '" + gameObject()->name() +
                       "': no waypoint for the character; it stays where it was made");
  }
  if (_animationButton) _animationButton->Initialize(character);
}

void CharacterInteractionScene::FirstUpdate() {
  // The item's home must be recorded before any animation moves it; RestoreItem puts it back from
  // these two values.
  if (_item) {
    _itemParent = _item->transform()->parent();
    _itemPos = _item->transform()->localPosition();
  }
  if (_character) _character->Initialize(this, _backgroundItemAnimator);
  if (_character && _dragTutorialTarget)
    if (auto* drag = _character->gameObject()->GetComponent<CharacterInteractionDragAndDrop>())
      drag->ShowDragTutorial(_dragTutorialTarget);

  engine::Camera* camera = _sceneCameras ? _sceneCameras->MainCamera()->Camera() : nullptr;
  // The main camera stands in when the scene cameras are absent or give none, so the anchors still
  // get one.
  if (!camera) camera = engine::Camera::Main();
  for (engine::CameraAnchor* anchor : _anchors)
    if (anchor) anchor->SetCamera(camera);
  if (_sceneAppearAnimator && _sceneAppearAnimator->HasController()) _sceneAppearAnimator->SetTrigger(Draw);

  const CharacterID current = _sessionService ? _sessionService->Data().CharacterId : CharacterID::None;
  const CharacterID next = NextCharacter(current);
  // Comes after the rest of the setup, so a scene without these parts still plays and only lacks
  // the button.
  if (!_prefabsContainer || !_container || !_newCharacterButtonWP) {
    engine::Log::Error("CharacterInteractionScene '" + gameObject()->name() +
                       "': no prefabs or button place; there is no next-character button");
    return;
  }
  _nextCharacterButton =
      _prefabsContainer->GetNextCharacterButtonPrefab<SelectCharacterColoringButton>(*_container, next);
  if (!_nextCharacterButton) return;
  engine::Transform* root = _nextCharacterButton->transform();
  root->SetParent(_newCharacterButtonWP, false);
  // The button waits at its start position from the first frame; ShowNextCharacterButton later
  // shifts it from there.
  root->SetLocalPosition(kNextCharacterButtonStart);
}

// None and an unassigned waypoint both give null, which makes the character play where it stands.
engine::Transform* CharacterInteractionScene::GetProperWP(Type type) const {
  switch (type) {
    case Type::CharacerWithItem: return _characterWithItemWP;
    case Type::ItemWithBackground: return _itemWithBackgroundWP;
    case Type::CharacterWithBackground: return _characterWithBackgroundWP;
    case Type::None: break;
  }
  return nullptr;
}

engine::Transform* CharacterInteractionScene::Item() const { return _item ? _item->transform() : nullptr; }

void CharacterInteractionScene::BlockAnimationButtons() {
  if (_animationButton) _animationButton->Lock();
}

// The finished type makes no difference. The count is raised before the comparison, so the
// animation that reaches the limit brings the button itself: with a limit of 2, the second one
// would. Once it is shown, counting stops.
void CharacterInteractionScene::UnlockAnimationButtons(Type) {
  if (_animationButton) _animationButton->Unlock();
  if (_nextCharacterButtonShowed) return;
  if (++_animationsCount >= kAnimationsBeforeNextCharacter) ShowNextCharacterButton();
}

void CharacterInteractionScene::ShowNextCharacterButton() {
  // Set even when the button turns out to be missing, so the error is logged once and not after
  // each later animation.
  _nextCharacterButtonShowed = true;
  SelectCharacterColoringButton* button = _nextCharacterButton;
  if (!button) {
    engine::Log::Error("CharacterInteractionScene '" + gameObject()->name() + "': no next-character button to show");
    return;
  }
  // The shift is relative: the button ends at its current x plus kNextCharacterButtonShift, so
  // changing the start position moves the end too. The collider is switched on as the move begins,
  // not when it ends.
  engine::tween::LocalMoveX(button->transform(), kNextCharacterButtonShift, kNextCharacterButtonMoveTime).SetRelative();
  button->SetColliderState(true);
  if (engine::Animator* animator = button->Animator(); animator && animator->HasController())
    animator->SetTrigger(Show);
  button->PlayAppearVoice();
}

// Needs the parent and position recorded by FirstUpdate. Rotation and scale are not recorded; they
// return to identity and 1.
void CharacterInteractionScene::RestoreItem() {
  if (!_item) return;
  engine::Transform* item = _item->transform();
  item->SetParent(_itemParent, false);
  item->SetLocalPosition(_itemPos);
  item->SetLocalRotation(engine::Quat::Identity());
  // Matches the handover without shrinking: the item is back at full size at once, with no tween.
  if (_sessionService && _sessionService->Data().ImmediateItemTranslation()) {
    item->SetLocalScale({1, 1, 1});
    return;
  }
  // Growth starts from zero, since the item still has the scale that RebindItem gave it in the
  // holder. Earlier tweens on it are killed, so nothing else writes the scale meanwhile.
  item->SetLocalScale({0, 0, 0});
  engine::tween::Kill(item);
  engine::tween::Scale(item, 1.0f, kItemAppearTime).SetEase(engine::tween::Ease::OutBack).SetLink(this);
}

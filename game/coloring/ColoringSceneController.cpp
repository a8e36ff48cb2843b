/*
 * Runs one colouring round as a chain of delayed steps. Init builds the character or item named by
 * the session, Gameplay shows a request popup or the start animation, and StartColoring opens the
 * first part. Each completed part leads through GoToNextColoring to the next one, with a trick in
 * between where the part has one. After the last part WinDelayed sets the Win state; Win then
 * leads a character to its hub and an item to the interaction scene. Steps that wait for an
 * animation event have a timer as a substitute, so the chain goes on without a usable animator.
 */
#include "game/coloring/ColoringSceneController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "analytics/events/BaseEventsSender.h"
#include "app/enums/StringEnumConverter.h"
#include "app/input/InputBlockManager.h"
#include "app/prefabs/PrefabsContainer.h"
#include "app/random/Random.h"
#include "app/session/SessionService.h"
#include "app/sound/RightWrongVoices.h"
#include "app/sound/SoundManager.h"
#include "app/sound/VoiceManager.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ControllerCheck.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/di/Context.h"
#include "engine/input/Input.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "game/coloring/ColoringItem.h"
#include "game/coloring/ColoringSceneUIController.h"
#include "game/coloring/ColoringSelectColorRadioGroup.h"
#include "game/painting/PaintingCameraController.h"
#include "game/painting/PaintingQuad.h"
#include "game/painting/PaintingShapeController.h"
#include "ui/popups/PopupManager.h"

using Common::Scenes::GameState;
using Common::Sounds::VoiceManager;

namespace {
template <typename E>
std::string NameOf(E value) {
  return std::string(Common::Utils::StringEnumConverter::NameOf(value).value_or("?"));
}
}  // namespace

void ColoringSceneController::Inject(engine::di::Container& c) {
  AbstractGameplaySceneController::Inject(c);
  // Kept because Init creates the character, item and hub through this container.
  _container = &c;
  _soundManager = c.TryResolve<SoundManager>();
  _sessionData = c.TryResolve<SessionService>();
  _prefabsContainer = c.TryResolve<Common::PrefabsContainer>();
  _rightWrongVoices = c.TryResolve<RightWrongVoices>();
  _voiceManager = c.TryResolve<VoiceManager>();
  _popupManager = c.TryResolve<PopupManager>();
  _feedbackRequestChecker = c.TryResolve<Feedback::IFeedbackRequestChecker>();
  _pushRequestChecker = c.TryResolve<Common::PushNotifications::IPushRequestChecker>();
  _eventsSender = c.TryResolve<Analytics::BaseEventsSender>();
}

void ColoringSceneController::OnEnable() {
  PopupManager* popups = _popupManager.get();
  if (!popups) return;
  popups->OnPopupClose.Add(
      [this](PopupId id) {
        // Gameplay shows one of these two popups in place of the start animation, so closing it
        // picks the flow up again. Other popups, such as the exit question, must not restart it.
        if (id == PopupId::Rate || id == PopupId::Push) ShowStartAnimation();
      },
      this);
}

void ColoringSceneController::OnDisable() {
  if (PopupManager* popups = _popupManager.get()) popups->OnPopupClose.RemoveOwner(this);
  // At shutdown the app's services may be gone before the scene's objects: ask afresh.
  engine::di::Container* app = engine::di::ContextRunner::AppContainer();
  if (VoiceManager* voices = app ? app->TryResolve<VoiceManager>() : nullptr) {
    voices->ClearQueue(false);
    voices->StopCurrentVoice();
  }
}

void ColoringSceneController::Update() {
  if (engine::Input::GetMouseButton(0) || engine::Input::touchCount() > 0) OnTutorAction.Invoke();
  AbstractGameplaySceneController::Update();
}

bool ColoringSceneController::IsAvailable() const {
  PopupManager* popups = _popupManager.get();
  return CurrentGameState() == GameState::Gameplay && !(popups && popups->IsAnyPopupsOpened());
}

bool ColoringSceneController::IsCharacterMode() const {
  return _sessionData && _sessionData->Data().DrawMode == DrawMode::Character;
}

std::string ColoringSceneController::FunnelScreenName() const {
  std::string name = LevelName(LevelId::Coloring);
  if (!_sessionData) return name;
  const SessionData& data = _sessionData->Data();
  name += "_" + NameOf(data.CharacterId);
  // A character's name has two pieces joined by an underscore, level and character; an item's has
  // the item as a third.
  if (data.DrawMode != DrawMode::Character) name += "_" + NameOf(data.ItemId);
  return name;
}

void ColoringSceneController::BackButtonAction() {
  // The back key is ignored while input is blocked, for instance in the pause after a hub item is
  // pressed.
  if (!InputBlockManager::IsInputEnabled()) return;
  PopupManager* popups = _popupManager.get();
  if (!popups) {
    engine::Log::Error("ColoringSceneController: no popup manager; the back key cannot ask to leave");
    return;
  }
  popups->ShowPopup(PopupId::ExitConfirm, {}, {PopupArgument::Of<PopupAction>(ExitAction())});
}

std::function<void()> ColoringSceneController::ExitAction() {
  // The lambda holds the level changer and not `this`, so the popup that keeps it does not depend
  // on this controller. Without a level changer the action is an empty function.
  LevelChanger* levels = _levelChanger;
  if (!levels) return {};
  return [levels] { levels->StartLoadLevel(LevelId::SelectCharacter, true); };
}

void ColoringSceneController::Init() {
  if (!_sessionData || !_prefabsContainer || !_container) {
    engine::Log::Error("ColoringSceneController: no session or prefabs container; nothing to colour");
    return;
  }
  if (_eventsSender) _eventsSender->ReportScreen(FunnelScreenName());
  const SessionData& data = _sessionData->Data();
  engine::Transform* pivot = nullptr;
  if (data.DrawMode == DrawMode::Character) {
    _item = _prefabsContainer->GetCharacter<ColoringItem>(*_container, data.CharacterId);
    pivot = _characterPivot;
    if (_item && pivot) {
      _item->transform()->SetParent(pivot, true);
      // At scale 1 the character takes its size from the pivot, which ShowHub later scales.
      _item->transform()->SetLocalScale({1, 1, 1});
    }
    _hub = _prefabsContainer->GetHub(*_container, data.CharacterId);
    if (_hub) {
      if (_hubPivot) _hub->SetParent(_hubPivot, true);
      // The hub is made now but stays inactive at its hidden position until ShowHub slides it in.
      _hub->gameObject()->SetActive(false);
      _hub->SetLocalPosition(kHubHiddenPosition);
    }
    if (_paintingCamera) _paintingCamera->SetBrushSize(BRUSH_SIZE_CHARACTER_DEFAULT);
  } else {
    _item = _prefabsContainer->GetItem<ColoringItem>(*_container, data.CharacterId, data.ItemId);
    pivot = _itemPivot;
    if (_item && pivot) _item->transform()->SetParent(pivot, true);
    if (_paintingCamera) _paintingCamera->SetBrushSize(BRUSH_SIZE_ITEM_DEFAULT);
  }
  if (!_item) {
    engine::Log::Error("ColoringSceneController: nothing to colour for " + FunnelScreenName() +
                       "; the scene waits for the back key");
    return;
  }
  _item->transform()->SetLocalPosition({0, 0, 0});
}

void ColoringSceneController::Gameplay() {
  if (!_item) return;
  PopupManager* popups = _popupManager.get();
  // At most one request is shown, the rating one first. Both returns skip the start animation,
  // which then waits for the popup to close.
  if (popups && FeedbackRequestDue()) return popups->ShowPopup(PopupId::Rate);
  if (popups && PushRequestDue()) return popups->ShowPopup(PopupId::Push);
  ShowStartAnimation();
}

// True only when the animator has a controller, the trigger exists and the check finds the event
// reachable from it. On false the caller must use a timer; setting the trigger anyway could leave
// the scene waiting for an event that never comes.
bool ColoringSceneController::AnimatorDrives(const char* trigger, const char* event) const {
  engine::Animator* animator = _item ? _item->Animator() : nullptr;
  if (!animator || !animator->HasController()) return false;
  const std::string who = "ColoringSceneController: the animator of '" + _item->gameObject()->name() + "'";
  if (!animator->HasParameter(trigger)) {
    engine::Log::Error(who + " has no trigger \"" + trigger + "\"; a timer stands in for it");
    return false;
  }
  auto unreached = engine::ControllerCheck::UnreachedEvents(*animator->controller(), {{trigger, event}});
  if (!unreached.empty()) {
    engine::Log::Error(who + ": " + unreached.front() + "; a timer stands in for it");
    return false;
  }
  return true;
}

// `action` is taken by value so that it lives in the coroutine's frame through the wait; a
// reference to the caller's temporary would dangle.
engine::Coroutine ColoringSceneController::After(float seconds, std::function<void()> action) {
  co_await engine::WaitForSeconds{seconds};
  action();
}

void ColoringSceneController::ShowStartAnimation() {
  if (!_item) return;
  // Hello is for characters only; an item starts by timer even if it has an animator. The name
  // voice plays in both cases.
  if (IsCharacterMode() && AnimatorDrives(Hello, kStartColoringEvent)) _item->Animator()->SetTrigger(Hello);
  else StartCoroutine(After(kNoAnimationDelay, [this] { StartColoring(); }));
  if (_voiceManager) _voiceManager->PlayVoice(_item->Name(), "", nullptr, VoiceManager::kSceneVoicePriority);
}

void ColoringSceneController::StartColoring() {
  if (!_item) return;
  if (_soundManager) _soundManager->PlaySfx(kStartColoringSound);
  const auto& parts = _item->Paintings();
  if (parts.empty()) {
    engine::Log::Error("ColoringSceneController: '" + _item->gameObject()->name() +
                       "' has no parts to colour; it counts as coloured");
    // No part is current on this path, which WinDelayed allows for.
    StartCoroutine(WinDelayed(kNextPartDelay));
    return;
  }
  // Starts at 1 because part 0 becomes the current part straight away.
  for (size_t i = 1; i < parts.size(); ++i) parts[i]->Prepeare();
  GoToNextColoring(true, true);
}

int ColoringSceneController::IndexOf(const PaintingShapeController* part) const {
  if (!part || !_item) return -1;
  const auto& parts = _item->Paintings();
  auto it = std::find(parts.begin(), parts.end(), part);
  return it == parts.end() ? -1 : static_cast<int>(it - parts.begin());
}

void ColoringSceneController::PlayPartParticles() {
  if (_soundManager) _soundManager->PlaySfx(kCompleteOnePartSound);
  if (_completePartParticles) _completePartParticles->Play();
}

// Moves from the current part to the next, or to the win after the last. With three parts and an
// increment of 1, no current part gives index -1 and next 0; with part 2 current, next is 3, out
// of range, and the win branch is taken.
void ColoringSceneController::GoToNextColoring(bool firstPainting, bool withParticles) {
  if (!_item) return;
  const auto& parts = _item->Paintings();
  const int count = static_cast<int>(parts.size());
  const int index = IndexOf(_currentPainting);
  const int next = index + _paintingIndexIncrement;
  const bool currentIsLast = _currentPainting && index == count - 1;
  // An index outside the list is let through only when stepping forward from the last part, since
  // that means the end.
  if (!(next >= 0 && next < count) && !(_paintingIndexIncrement == 1 && currentIsLast)) return;
  if (_currentPainting) {
    // A forward step needs a completed part, so an early call changes nothing. The handler is then
    // removed, so the part just left cannot advance the flow again.
    if (_paintingIndexIncrement == 1 && !_currentPainting->IsComplete()) return;
    _currentPainting->OnComplete.RemoveOwner(this);
  }
  if (currentIsLast) {
    if (withParticles) PlayPartParticles();
    StartCoroutine(WinDelayed(kNextPartDelay));
    return;
  }
  if (_rightWrongVoices) _rightWrongVoices->PlayPositive();
  _previousPainting = _currentPainting;
  _currentPainting = parts[static_cast<size_t>(next)];
  _currentPainting->OnComplete.Add([this] { CurrentPaintingComplete(); }, this);
  // Any other increment holds for a single move; later moves go forward by one.
  _paintingIndexIncrement = 1;
  float delay = 0;
  if (!firstPainting) {
    delay = kNextPartDelay;
    if (withParticles) PlayPartParticles();
  }
  StartCoroutine(StartNextPaintingDelayed(delay));
}

engine::Coroutine ColoringSceneController::StartNextPaintingDelayed(float delay) {
  if (delay > 0) co_await engine::WaitForSeconds{delay};
  else co_await engine::NextFrame{};
  PaintingShapeController* part = _currentPainting;
  if (!part) co_return;
  if (_sceneUiController) {
    if (auto* quad = part->PaintingMesh())
      _sceneUiController->MoveMainCamera(quad->transform()->position(), quad->bounds().size());
    else
      engine::Log::Error("ColoringSceneController: part '" + part->gameObject()->name() +
                         "' has no painting quad; the camera stays");
  }
  // Null for the first part, which has nothing before it to fade.
  if (_previousPainting) {
    _previousPainting->SetSortingOrder(kRestingSortingOrder);
    _previousPainting->SetAlpha(kPreviousPartAlpha, kPartFadeTime);
  }
  if (_paintingCamera) {
    const float scale = part->BrushScale();
    // A brush scale of -1 means unset. Floats next to -1 differ from it by far more than
    // denorm_min, so only exactly -1 passes: -1 gives 0 and the mode's default size, while 0.5
    // gives 1.5 and is used as it is.
    const bool unset = std::fabs(scale + 1) <= std::numeric_limits<float>::denorm_min();
    const float fallback = IsCharacterMode() ? BRUSH_SIZE_CHARACTER_DEFAULT : BRUSH_SIZE_ITEM_DEFAULT;
    _paintingCamera->SetBrushSize(unset ? fallback : scale);
  }
  part->Init(_paintingCamera);
  part->SetAlpha(1, kPartFadeTime);
  part->StartGameplay();
}

void ColoringSceneController::CurrentPaintingComplete() {
  PaintingShapeController* part = _currentPainting;
  if (!part) return;
  // Without a trick the flow moves on at once and GoToNextColoring plays the particles. With one,
  // the particles, the fade and the camera's return come first, so the trick runs after
  // kTrickDelay in the full view.
  if (!part->TrickAnimation()) {
    GoToNextColoring(false, true);
    return;
  }
  PlayPartParticles();
  part->SetSortingOrder(kRestingSortingOrder);
  part->SetAlpha(kPreviousPartAlpha, kPartFadeTime);
  if (_sceneUiController) _sceneUiController->RestoreMainCamera();
  StartCoroutine(After(kTrickDelay, [this] { StartTrickDelayed(); }));
}

void ColoringSceneController::StartTrickDelayed() {
  if (!_item) return;
  // Both ways end in the same GoToNextColoring call: the animator's through
  // ColoringItem::TrickComplete, the other after a fixed delay.
  if (AnimatorDrives(Trick, kTrickCompleteEvent)) _item->Animator()->SetTrigger(Trick);
  else StartCoroutine(After(kNoAnimationDelay, [this] { GoToNextColoring(false, false); }));
}

engine::Coroutine ColoringSceneController::WinDelayed(float delay) {
  co_await engine::WaitForSeconds{delay};
  // The last part has no successor whose start would lower its sorting order, so it is done here.
  if (_currentPainting) _currentPainting->SetSortingOrder(kRestingSortingOrder);
  if (_rightWrongVoices) _rightWrongVoices->PlayPositive();
  ChangeGameState(GameState::Win);
}

void ColoringSceneController::Win() {
  if (_soundManager) _soundManager->PlaySfx(kCompleteColoringSound);
  if (_winEffect) _winEffect->Play();
  if (_colorsGroup) _colorsGroup->HideAllButtons(false);
  if (_sceneUiController) _sceneUiController->RestoreMainCamera();
  if (_item)
    for (PaintingShapeController* part : _item->Paintings()) part->SetAlpha(1, kPartFadeTime);
  if (IsCharacterMode()) {
    if (AnimatorDrives(HAPPY_TRIGGER_NAME, kShowHubEvent)) _item->Animator()->SetTrigger(HAPPY_TRIGGER_NAME);
    else StartCoroutine(After(kNoAnimationDelay, [this] { ShowHub(); }));
  } else {
    StartCoroutine(After(kInteractionDelay, [this] { GoToInteraction(); }));
  }
}

void ColoringSceneController::GoToInteraction() {
  if (_levelChanger) _levelChanger->StartLoadLevel(LevelId::CharacterInteraction, true);
}

void ColoringSceneController::ShowHub() {
  if (_characterPivot) {
    // Only the height changes; x and z stay as the scene placed them. The hub below is moved the
    // same way, to height 0.
    engine::Vec3 p = _characterPivot->localPosition();
    engine::tween::LocalMove(_characterPivot, {p.x, kHubCharacterY, p.z}, kHubMoveTime);
    engine::tween::Scale(_characterPivot, kHubCharacterScale, kHubMoveTime);
  }
  if (!_hub) {
    engine::Log::Error("ColoringSceneController: no hub to show; the back key leaves the scene");
    return;
  }
  _hub->gameObject()->SetActive(true);
  engine::Vec3 h = _hub->localPosition();
  engine::tween::LocalMove(_hub, {h.x, 0, h.z}, kHubMoveTime).OnComplete([this] {
    // The background button and the voice wait for the slide to end, so the hub is in place when
    // the child is prompted.
    if (_hubWrongTapButton) _hubWrongTapButton->SetActive(true);
    if (_voiceManager)
      _voiceManager->PlayVoice(
          HUB_START_VOICES[static_cast<size_t>(Common::Random::Range(0, static_cast<int>(HUB_START_VOICES.size())))],
          "", nullptr, VoiceManager::kSceneVoicePriority);
  });
}

// The Coloring scene's controller: loads the session's character or item, plays its greeting,
// leads the child through its parts one after another with the camera on each, celebrates, and
// then shows the character's item hub or, for an item, moves on to the interaction scene.
// The loaded object's animator drives the flow through its animation events; an object without a
// usable controller falls back to fixed timers.
#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>
#include "analytics/engagement/RequestCheckers.h"

#include "app/scenes/AbstractGameplaySceneController.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"
#include "engine/core/Vec3.h"
#include "game/tutorial/ITutorialObject.h"

class ColoringItem;
namespace Analytics {
class BaseEventsSender;
}
class ColoringSceneUIController;
class ColoringSelectColorRadioGroup;
class PopupManager;
class RightWrongVoices;
class SessionService;
class SoundManager;
namespace Common {
class PrefabsContainer;
}
namespace Common::Sounds {
class VoiceManager;
}
namespace engine {
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace engine
namespace GameMechanicsStorage::NewShapeColoring {
class PaintingCameraController;
class PaintingShapeController;
}  // namespace GameMechanicsStorage::NewShapeColoring

class ColoringSceneController : public AbstractGameplaySceneController, public Common::Tutorial::ITutorialObject {
 public:
  using PaintingShapeController = GameMechanicsStorage::NewShapeColoring::PaintingShapeController;
  using PaintingCameraController = GameMechanicsStorage::NewShapeColoring::PaintingCameraController;

  static constexpr float BRUSH_SIZE_CHARACTER_DEFAULT = 0.29f;
  static constexpr float BRUSH_SIZE_ITEM_DEFAULT = 0.45f;
  static constexpr const char* HAPPY_TRIGGER_NAME = "Happy";
  static constexpr const char* Trick = "Trick";
  static constexpr const char* Hello = "Greet";
  static constexpr std::array<const char*, 2> HUB_START_VOICES = {"v_Coloring.Hub.Start_1", "v_Coloring.Hub.Start_2"};

  // Timings of the flow.
  static constexpr float kNoAnimationDelay = 1.0f;  // in place of a greeting, happy or trick clip
  static constexpr float kNextPartDelay = 0.93f;
  static constexpr float kTrickDelay = 0.45f;
  static constexpr float kInteractionDelay = 3.5f;
  static constexpr float kHubMoveTime = 0.25f;
  static constexpr float kPartFadeTime = 0.5f;
  // Layout of the hub.
  static constexpr float kHubCharacterY = -2.2f;
  static constexpr float kHubCharacterScale = 1.2f;
  static constexpr engine::Vec3 kHubHiddenPosition{0, -5, 0};
  // Opacity of parts already coloured while another one is.
  static constexpr float kPreviousPartAlpha = 0.5f;
  static constexpr int kRestingSortingOrder = 0;

  static constexpr const char* kStartColoringSound = "s_Coloring.StartColoring";
  static constexpr const char* kCompleteOnePartSound = "s_Coloring.CompleteOnePart";
  static constexpr const char* kCompleteColoringSound = "s_Coloring.CompleteColoring";
  // Events the animator must fire after each trigger, or the flow would wait for ever.
  static constexpr const char* kStartColoringEvent = "StartColoring";
  static constexpr const char* kShowHubEvent = "ShowHub";
  static constexpr const char* kTrickCompleteEvent = "TrickComplete";

  // Scene values.
  engine::Transform* _characterPivot = nullptr;
  engine::Transform* _itemPivot = nullptr;
  engine::Transform* _hubPivot = nullptr;
  PaintingCameraController* _paintingCamera = nullptr;
  ColoringSelectColorRadioGroup* _colorsGroup = nullptr;
  engine::GameObject* _hubWrongTapButton = nullptr;
  engine::ParticleSystem* _completePartParticles = nullptr;  // optional
  engine::ParticleSystem* _winEffect = nullptr;              // optional
  ColoringSceneUIController* _sceneUiController = nullptr;

  // Any touch in the scene is its tutor action.
  bool IsAvailable() const override;
  engine::Transform* TutorialTarget() const override { return transform(); }

  void Inject(engine::di::Container& c) override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void BackButtonAction() override;
  std::function<void()> ExitAction() override;
  void Init() override;
  void Gameplay() override;
  void Win() override;

  void ShowStartAnimation();
  void StartColoring();
  void ShowHub();
  void GoToNextColoring(bool firstPainting, bool withParticles);
  void CurrentPaintingComplete();
  void StartTrickDelayed();
  void GoToInteraction();

  // Screen name reported to the funnel: Coloring_Gobbi or Coloring_Gobbi_Item4.
  std::string FunnelScreenName() const;

  ColoringItem* Item() const { return _item; }
  engine::Transform* Hub() const { return _hub; }
  PaintingShapeController* CurrentPainting() const { return _currentPainting; }
  PaintingShapeController* PreviousPainting() const { return _previousPainting; }
  bool IsCharacterMode() const;

 protected:
  // The rate-us gate first, then the push-permission gate; a missing checker is never due.
  virtual bool FeedbackRequestDue() { return _feedbackRequestChecker && _feedbackRequestChecker->NeedToShow(); }
  virtual bool PushRequestDue() { return _pushRequestChecker && _pushRequestChecker->NeedToShow(); }
  Feedback::IFeedbackRequestChecker* _feedbackRequestChecker = nullptr;
  Common::PushNotifications::IPushRequestChecker* _pushRequestChecker = nullptr;

 private:
  engine::Coroutine StartNextPaintingDelayed(float delay);
  engine::Coroutine WinDelayed(float delay);
  engine::Coroutine After(float seconds, std::function<void()> action);
  // True when the loaded object's animator can run `trigger` through to `event`; logs why not.
  bool AnimatorDrives(const char* trigger, const char* event) const;
  void PlayPartParticles();
  int IndexOf(const PaintingShapeController* part) const;

  engine::di::Container* _container = nullptr;
  SoundManager* _soundManager = nullptr;
  SessionService* _sessionData = nullptr;
  Common::PrefabsContainer* _prefabsContainer = nullptr;
  RightWrongVoices* _rightWrongVoices = nullptr;
  Common::Sounds::VoiceManager* _voiceManager = nullptr;
  engine::Ref<PopupManager> _popupManager;
  Analytics::BaseEventsSender* _eventsSender = nullptr;

  ColoringItem* _item = nullptr;
  engine::Transform* _hub = nullptr;
  PaintingShapeController* _previousPainting = nullptr;
  PaintingShapeController* _currentPainting = nullptr;
  int _paintingIndexIncrement = 1;
};

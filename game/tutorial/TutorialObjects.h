// The hint attached to one hinted scene object: it counts the child's idle time while the object
// may be hinted, and says how to hint it (a voice only, a tap, a swipe along a path, a drag).
// The scene's TutorialController picks which registered hint shows.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Vec3.h"
#include "engine/tween/Ease.h"
#include "game/tutorial/TutorialSettings.h"

namespace Common::Sounds {
class VoiceManager;
}

namespace Common::Tutorial {

class ITutorialObject;
class TutorialController;
class DragAndDropPhantom;

class AbstractTutorialObject : public engine::Component {
 public:
  static constexpr float kFirstVoiceDelay = 0.1f;

  float _showDelayTime = 7;
  TutorialVoiceSettings _voiceSettings;

  void Inject(engine::di::Container& c) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnDestroy() override;

  virtual bool IsAvailable() const;
  virtual void ShowTutorial();
  virtual void HideTutorial();
  virtual void PlayTutorialVoice();

  bool IsShowed() const { return _isShowed; }
  float Timer() const { return _timer; }
  ITutorialObject* TutorialObject() const;
  TutorialController* Controller() const;
  // Test and scene wiring without a container.
  void Construct(TutorialController* controller, Common::Sounds::VoiceManager* voiceManager);

 protected:
  engine::Ref<TutorialController> _tutorialController;
  Common::Sounds::VoiceManager* _voiceManager = nullptr;
  ITutorialObject* _tutorialObject = nullptr;
  engine::Ref<engine::Component> _tutorialObjectLife;  // the same object as a component, to see it go
  float _timer = 0;
  std::string _previousTutorialVoice;

 private:
  void Subscribe();
  void Unsubscribe();
  bool _isShowed = false;
  bool _subscribed = false;
  double _shownAt = 0;
  double _nextVoiceAt = 0;  // seconds after the show
  bool _loggedNoRepeat = false;
};

// A hint that only speaks.
class VoiceTutorialObject : public AbstractTutorialObject {};

class AbstractVisualTutorialObject : public AbstractTutorialObject {
 public:
  float _repeatDelayTime = 2;
  bool _withShadow = false;
  TutorialRotationSettings _rotationSettings;

  AbstractVisualTutorialObject() { _showDelayTime = 7; }
  void ShowTutorial() override;
  void HideTutorial() override;
  // 0 above the world's middle, 180 at or below it (the hand turns over), unless set by hand.
  float VisualRotationZ() const;

 protected:
  // The layer the object had before a shadowed show lifted it; none while it is not lifted.
  int _cachedLayer = -1;
};

class TapTutorialObject : public AbstractVisualTutorialObject {
 public:
  engine::Vec3 _offset{};
  void ShowTutorial() override;
  void HideTutorial() override;
};

class SwypeTutorialObject : public AbstractVisualTutorialObject {
 public:
  SwypeTutorialType _type = SwypeTutorialType::All;
  std::vector<engine::Transform*> _path;
  engine::tween::Ease _easeType = engine::tween::Ease::InOutSine;
  void ShowTutorial() override;
  void HideTutorial() override;
};

class DragAndDropObject : public AbstractVisualTutorialObject {
 public:
  DragAndDropTutorialType _type = DragAndDropTutorialType::All;
  engine::Prefab _phantomPrefab;
  ~DragAndDropObject() override;
  // A drag hand still running for an object that goes is stopped, and its phantom goes too.
  void OnDisable() override;
  void OnDestroy() override;
  void ShowTutorial() override;
  void HideTutorial() override;
  virtual DragAndDropPhantom* GetPhantom();
  virtual engine::Transform* GetTutorialWp();

 protected:
  std::shared_ptr<DragAndDropPhantom> _phantom;
  bool _handShown = false;  // the drag hand runs for this object (also when shown outside the controller)
};

}  // namespace Common::Tutorial

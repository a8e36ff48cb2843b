// One per scene: every frame it shows the first registered hint that is due, at most one at a
// time, and hides it on the child's next right action, which also restarts every idle timer.
// It owns the shared hands and the shadow, children of its template.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

class PopupManager;

namespace Common::Tutorial {

class AbstractTutorialObject;
class DragAndDropTutor;
class Shadow;
class SwypeTutor;
class TapTutor;

class TutorialController : public engine::Component {
 public:
  static constexpr const char* TutorialLayerName = "Tutorial";

  engine::Event<> OnRightAction;

  Shadow* _shadow = nullptr;
  TapTutor* _tapTutor = nullptr;
  DragAndDropTutor* _dragAndDropTutor = nullptr;
  SwypeTutor* _swypeTutor = nullptr;

  Shadow* GetShadow() const { return _shadow; }
  TapTutor* GetTapTutor() const { return _tapTutor; }
  DragAndDropTutor* GetDragAndDropTutor() const { return _dragAndDropTutor; }
  SwypeTutor* GetSwypeTutor() const { return _swypeTutor; }

  bool TutorialEnabled() const { return _tutorialEnabled; }
  void SetTutorialEnabled(bool enabled);
  bool IsTimerActive() const;
  AbstractTutorialObject* CurrentTutorialObject() const { return _currentTutorialObject; }
  const std::vector<AbstractTutorialObject*>& TutorialObjects() const { return _tutorialObjects; }

  void Inject(engine::di::Container& c) override;
  void SetPopupManager(PopupManager* popups);

  virtual void RegisterForTutorial(AbstractTutorialObject* hint);
  // A hint that leaves while it shows stops being the current one, so the others are not blocked.
  virtual void UnregisterFromTutorial(AbstractTutorialObject* hint);
  virtual void StartTutorial();
  virtual void HideTutorial();
  void Update() override;

  void RightAction();

 private:
  PopupManager* Popups() const;
  bool _tutorialEnabled = true;
  engine::Ref<PopupManager> _popupManager;
  AbstractTutorialObject* _currentTutorialObject = nullptr;
  std::vector<AbstractTutorialObject*> _tutorialObjects;
};

}  // namespace Common::Tutorial

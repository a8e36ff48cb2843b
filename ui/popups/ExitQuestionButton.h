// Opens the exit question with the current scene's own exit, so "yes" leaves as the scene's back
// key would. Where the scene has no exit the button is hidden.
#pragma once
#include "ui/popups/PopupOpenButton.h"

class AbstractSceneController;

class ExitQuestionButton : public PopupOpenButton {
 public:
  ExitQuestionButton() { _popupId = PopupId::ExitConfirm; }

  void Inject(engine::di::Container& c) override;
  void Awake() override;
  void ButtonAction() override;

 private:
  AbstractSceneController* _sceneController = nullptr;
};

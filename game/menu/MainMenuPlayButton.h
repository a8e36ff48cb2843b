// The main menu's big Play button: hands the press to the scene controller. An idle hint can
// point at it.
#pragma once
#include "game/tutorial/ITutorialObject.h"
#include "ui/buttons/AbstractButton.h"

class PopupManager;

namespace MainMenu {

class MainMenuSceneController;

class MainMenuPlayButton : public AbstractButton, public Common::Tutorial::ITutorialObject {
 public:
  MainMenuSceneController* _sceneController = nullptr;

  bool IsAvailable() const override { return true; }
  engine::Transform* TutorialTarget() const override { return transform(); }

  void Inject(engine::di::Container& c) override;
  void OnEnable() override;
  void OnDisable() override;
  void ButtonAction() override;

 private:
  engine::Ref<PopupManager> _popupManager;
};

}  // namespace MainMenu

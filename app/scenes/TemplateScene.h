// The starting set for a new scene: a controller that only notes the back button, the plain
// installer and a UI controller without an icon button.
#pragma once
#include "app/scenes/AbstractSceneController.h"
#include "app/scenes/AbstractSceneUiController.h"
#include "app/scenes/BaseSceneInstaller.h"
#include "engine/core/Log.h"

class TemplateSceneController : public AbstractSceneController {
 public:
  void BackButtonAction() override { engine::Log::Info("Back button click"); }
};

namespace TemplateSceneInstaller {
using BaseSceneInstaller::Install;
}  // namespace TemplateSceneInstaller

class TemplateSceneUiController : public AbstractSceneUiController {
 public:
  ICrosspromoIconButton* CrosspromoIconButton() override { return nullptr; }
  bool CrosspromoIconNeedToShow() override { return true; }
};

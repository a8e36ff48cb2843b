/*
 * Reports the menu's screen at start, and on Play sends the characters walking while a delayed
 * call counts down to the switch. The two run side by side: the switch is asked for after
 * kNextLevelDelay, however far the characters have got.
 */
#include "game/menu/MainMenuSceneController.h"
#include "analytics/events/BaseEventsSender.h"

#include "app/content/IContentService.h"
#include "app/scenes/AbstractSceneUiController.h"
#include "app/scenes/LevelId.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "game/menu/MainMenuCharacter.h"

namespace MainMenu {

void MainMenuSceneController::Inject(engine::di::Container& c) {
  AbstractSceneController::Inject(c);
  _contentService = c.TryResolve<Common::ContentService::IContentService>();
  _baseEventsSender = c.TryResolve<Analytics::BaseEventsSender>();
}

void MainMenuSceneController::Start() {
  // The sender is optional; without it the menu works and nothing is reported.
  if (_baseEventsSender) _baseEventsSender->ReportScreen(FunnelScreenName());
}

std::string MainMenuSceneController::FunnelScreenName() const { return LevelName(LevelId::MainMenu); }

void MainMenuSceneController::PressPlayButton() {
  for (MainMenuCharacter* character : _characters)
    if (character) character->MoveOut();
  // A second press asks again; the level changer drops a request while a switch runs, and the
  // call dies with the scene.
  engine::tween::DelayedCall(kNextLevelDelay, [this] { LoadNextLevel(); }).SetTarget(this);
}

void MainMenuSceneController::LoadNextLevel() {
  // Checked only when the delay ends, so without a level changer the characters still walk and the
  // error follows a second later.
  if (!_levelChanger) {
    engine::Log::Error("MainMenuSceneController: no level changer; the character choice does not open");
    return;
  }
  _levelChanger->StartLoadLevel(LevelId::SelectCharacter, true);
}

void MainMenuSceneController::ShowAds() {
  if (_uiController) _uiController->CrosspromoIconShow();
}

}  // namespace MainMenu

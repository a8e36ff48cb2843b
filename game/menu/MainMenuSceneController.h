// The main menu: the characters standing together and the Play button. Play walks them out of
// the screen and opens the character choice a second later.
#pragma once
#include <string>
#include <vector>

#include "app/scenes/AbstractSceneController.h"
#include "app/scenes/BaseSceneInstaller.h"

namespace Analytics {
class BaseEventsSender;
}
class AbstractSceneUiController;
namespace Common::ContentService {
class IContentService;
}

namespace MainMenu {

class MainMenuCharacter;

class MainMenuSceneController : public AbstractSceneController {
 public:
  // Seconds of walking before the character choice opens.
  static constexpr float kNextLevelDelay = 1.0f;

  std::vector<MainMenuCharacter*> _characters;
  AbstractSceneUiController* _uiController = nullptr;

  void Inject(engine::di::Container& c) override;
  void Start() override;

  void PressPlayButton();
  void LoadNextLevel();
  // The scene's cross-promotion icon; nothing in the scene asks for it.
  void ShowAds();

  // Screen name reported to the funnel.
  std::string FunnelScreenName() const;

 private:
  Analytics::BaseEventsSender* _baseEventsSender = nullptr;
  Common::ContentService::IContentService* _contentService = nullptr;
};

}  // namespace MainMenu

// The menu's scene installer: the plain one, nothing of its own.
namespace MainMenuInstaller {
using BaseSceneInstaller::Install;
}  // namespace MainMenuInstaller

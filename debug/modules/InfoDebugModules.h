// The panel's reference pages: the app's information, every popup, every scene, and the example a
// team copies to make a module of its own.
#pragma once
#include <map>

#include "app/scenes/LevelId.h"
#include "debug/AbstractDebugModule.h"
#include "ui/popups/PopupArgument.h"
#include "ui/popups/PopupId.h"

// Forward declarations are enough here because the modules keep only pointers; the source file
// includes the full types.
class LevelChanger;
class PopupManager;
namespace Advertisment {
class IAdvertismentVersionHolder;
}
namespace Analytics {
class IAnalyticsService;
}
namespace GraphicPlatforms {
class GraphicPlatformController;
}
namespace Localization {
class ILocalizationController;
}
namespace engine {
class TextLabel;
}

namespace Common::Debug {

// The arguments each popup opens with from the panel; nothing fills it in this build.
struct PopupsDefaultParams {
  // A popup without an entry opens with default-constructed arguments.
  std::map<PopupId, PopupArguments> Params;
};

// A read-only page: three labels follow the services at each Show, the others keep the text they
// were created with.
class AppInfoDebugModule : public AbstractDebugModule {
 public:
  void Inject(engine::di::Container& c) override;
  std::string ModuleName() const override { return "AppInfo"; }
  void Show() override;
  // Reads the current platform and both language codes again; "unknown" is written for an absent
  // service.
  void Refresh();

 protected:
  void InitInner() override;

 private:
  GraphicPlatforms::GraphicPlatformController* _graphicPlatform = nullptr;
  Localization::ILocalizationController* _localization = nullptr;
  Analytics::IAnalyticsService* _analytics = nullptr;
  // When null, the page has no section of adapter versions.
  Advertisment::IAdvertismentVersionHolder* _adsVersions = nullptr;
  // This label and the two below are set by InitInner and null before it, which Refresh tests.
  DebugLabel* _platformLabel = nullptr;
  DebugLabel* _languageLabel = nullptr;
  DebugLabel* _rawLanguageLabel = nullptr;
};

// Makes one button for each id in kAllPopupIds, so a popup added to that list appears here without
// a change.
class PopupsDebugModule : public AbstractDebugModule {
 public:
  void Inject(engine::di::Container& c) override;
  std::string ModuleName() const override { return "Popups"; }
  // Closes the panel after opening the popup; with no popup manager it logs a warning and leaves
  // the panel open.
  void ShowPopup(PopupId id);

 protected:
  void InitInner() override;

 private:
  PopupManager* _popupManager = nullptr;
  PopupsDefaultParams* _params = nullptr;
};

class ScenesDebugModule : public AbstractDebugModule {
 public:
  void Inject(engine::di::Container& c) override;
  std::string ModuleName() const override { return "Scenes"; }
  // Asks the level changer for the scene and closes the panel.
  void LoadScene(LevelId id);

 protected:
  void InitInner() override;

 private:
  LevelChanger* _levelChanger = nullptr;
};

class CustomExampleModule : public AbstractDebugModule {
 public:
  std::string ModuleName() const override { return "Custome Module Example"; }
  float GetHeight() const override { return 100; }
  // Setting the label does not write it; the text appears at the next InitInner, IncValue or
  // DecValue.
  void SetLabel(engine::TextLabel* label) { _label = label; }
  void IncValue();
  void DecValue();
  int Value() const { return _value; }

 protected:
  void InitInner() override;

 private:
  void RefreshLabel();
  engine::TextLabel* _label = nullptr;
  // Held in memory only, and free to go below zero.
  int _value = 0;
};

}  // namespace Common::Debug

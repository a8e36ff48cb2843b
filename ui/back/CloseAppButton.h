// The scene's close-app button: asks the parent through a system dialog whether the app should
// close. One question at a time; only "yes" closes the app.
#pragma once
#include "app/dialogs/ISystemDialogService.h"
#include "ui/buttons/AbstractButton.h"

namespace Localization {
class ILocalizationController;
}

class CloseAppButton : public AbstractButton {
 public:
  static constexpr const char* TitleKey = "Common.Allert.Attention";
  static constexpr const char* BodyKey = "Common.Allert.CloseApp.Body";
  static constexpr const char* YesKey = "Common.Allert.CloseApp.Yes";
  static constexpr const char* NoKey = "Common.Allert.CloseApp.No";

  void Inject(engine::di::Container& c) override;
  void ButtonAction() override;
  // Built anew on each read, so it carries the texts of the current language.
  Common::Dialogs::MobileSystemDialog CloseAppDialog();
  bool IsShowed() const { return _isShowed; }

 private:
  std::string Text(const char* key);

  Localization::ILocalizationController* _localizationController = nullptr;
  Common::Dialogs::ISystemDialogService* _systemDialogService = nullptr;
  bool _isShowed = false;
};

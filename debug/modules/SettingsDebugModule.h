// The panel's settings page: the frame-time metre, the forced cross-promotion icon, clearing the
// prefs and the app's cache, test reminders and a restart from the logo.
#pragma once
#include "debug/AbstractDebugModule.h"

class LevelChanger;
namespace Advertisment {
class IAskForConsent;
}
namespace Common::PushNotifications {
class PushController;
}

namespace Common::Debug {

class FpsMetre;

class SettingsDebugModule : public AbstractDebugModule {
 public:
  static constexpr const char* DebugCrosspromoIconPrefsName = "DEBUG_CROSSPROMO_ICON";
  // The prefs the start-up windows read to know they were answered.
  static constexpr const char* kTermsOfUsePrefsName = "TERMSOFUSE_ANSWERED";
  static constexpr const char* kUserAgePrefsName = "USER_AGE";

  void SetFpsMetre(FpsMetre* metre) { _fpsMetre = metre; }
  void Inject(engine::di::Container& c) override;
  std::string ModuleName() const override { return "Settings"; }

  void ClearPrefs();
  void ClearCache();
  void RestartLogo();

 protected:
  void InitInner() override;

 private:
  LevelChanger* _levelChanger = nullptr;
  Advertisment::IAskForConsent* _askForConsent = nullptr;
  PushNotifications::PushController* _pushController = nullptr;
  FpsMetre* _fpsMetre = nullptr;
};

}  // namespace Common::Debug

/*
 * Builds the settings page and carries out its actions on the preference store, the data folder
 * and the services found by Inject. Services and the metre are tested when a button is pressed,
 * not when the page is built, so the page looks the same without them. The clearing actions nest:
 * ClearCache runs ClearPrefs before the folder is cleaned, while RestartLogo deletes just two keys
 * and the consent values.
 */
#include "debug/modules/SettingsDebugModule.h"

#include "analytics/push/PushController.h"
#include "app/consent/IAskForConsent.h"
#include "app/scenes/LevelChanger.h"
#include "debug/AppDataCleaner.h"
#include "debug/DebugPanel.h"
#include "debug/modules/FpsMetre.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PrefsStore.h"

namespace Common::Debug {
namespace {
constexpr const char* kPrefsStoreName = "PlayerPrefs";
}

void SettingsDebugModule::Inject(engine::di::Container& c) {
  _levelChanger = c.TryResolve<LevelChanger>();
  _askForConsent = c.TryResolve<Advertisment::IAskForConsent>();
  _pushController = c.TryResolve<PushNotifications::PushController>();
}

void SettingsDebugModule::InitInner() {
  CreateSeparator("Debug Settings");
  // The caption is a function, not fixed text, because it depends on the metre's state; a missing
  // metre reads as disabled.
  CreateButton(
      [this] { return std::string("FPS metre: ") + (_fpsMetre && _fpsMetre->Enabled() ? "enabled" : "disabled"); },
      [this] {
        if (_fpsMetre) _fpsMetre->gameObject()->SetActive(!_fpsMetre->Enabled());
      });
  CreateSeparator("Forced ZLK Icon");
  // The choice is stored as 0 or 1 in the preferences, so these callbacks need nothing from the
  // module.
  CreateDropDown({{"disabled", [] { engine::PrefsStore::Get().SetInt(DebugCrosspromoIconPrefsName, 0); }},
                  {"enabled", [] { engine::PrefsStore::Get().SetInt(DebugCrosspromoIconPrefsName, 1); }}});
  CreateSeparator("Work with cache");
  CreateButton(std::string("Clear ") + kPrefsStoreName, [this] { ClearPrefs(); });
  CreateButton("Clear Cache", [this] { ClearCache(); });
  CreateSeparator("Other");
  CreateButton("Create Test Pushes", [this] {
    if (_pushController) _pushController->CreateTestPushes();
    else engine::Log::Warning("debug panel: no push controller for the test pushes");
  });
  CreateButton("Restart logo", [this] { RestartLogo(); });
}

void SettingsDebugModule::ClearPrefs() {
  // Wipes the whole store, the forced icon choice above included.
  engine::PrefsStore::Get().DeleteAll();
  engine::Log::Info("debug panel: every preference deleted");
}

void SettingsDebugModule::ClearCache() {
  ClearPrefs();
  AppDataCleaner::ClearCache(engine::DataFolder::Path());
}

void SettingsDebugModule::RestartLogo() {
  // The answers are removed before the level load is requested, so the start-up windows find none
  // when they check again.
  engine::PrefsStore::Get().DeleteKey(kTermsOfUsePrefsName);
  engine::PrefsStore::Get().DeleteKey(kUserAgePrefsName);
  if (_askForConsent) _askForConsent->ClearValues();
  if (_levelChanger) _levelChanger->StartLoadLevel(LevelId::Logo, false);
}

}  // namespace Common::Debug

#include "app/installers/GlobalInstaller.h"

#include "app/debug/DebugService.h"
#include "app/scenes/LevelChanger.h"
#include "engine/platform/PlayerSettings.h"

namespace Common {

using engine::di::Container;

void CommonSubmoduleInstaller::InstallBindings() {
  Container& c = _container;
  // system dialog service: slot kept for the native dialogs
  c.BindInterfacesAndSelfTo<DebugService>().NonLazy();
  // maker team data: slot kept
  engine::PlayerSettings::SetTargetFrameRate(60);
  engine::PlayerSettings::SetSleepTimeout(engine::PlayerSettings::kNeverSleep);
  engine::PlayerSettings::DisableAnalyticsCompletely();
  // stored age, authors list, device info, app time counters, text input, graphic platform and
  // atlases follow here in this order.
}

void GlobalInstaller::InstallBindings(Container& c) { InstallCommonBindings(c); }

void GlobalInstaller::InstallCommonBindings(Container& c) {
  InstallCommon(c);
  InstallLevelChanger(c);
  InstallPopups(c);
  InstallSounds(c);
  InstallLocalization(c);
  InstallContentService(c);
  InstallAdvertisment(c);
  InstallPushNotifications(c);
  InstallFeedback(c);
  InstallRate(c);
  InstallArchitectureServices(c);
  InstallAnalytics(c);
  InstallParentalControl(c);
  InstallGameplay(c);
}

void GlobalInstaller::InstallCommon(Container& c) {
  CommonSubmoduleInstaller(c).InstallBindings();
  // then the connectivity installer, then the debug panel's factory, defaults and panel (order -20)
}

void GlobalInstaller::InstallLevelChanger(Container& c) {
  LevelChangerInstaller::Install<LoadscreenManager>(c, _loadscreenPrefab);
}

void GlobalInstaller::InstallPopups(Container&) {}
void GlobalInstaller::InstallSounds(Container&) {}
void GlobalInstaller::InstallLocalization(Container&) {}
void GlobalInstaller::InstallContentService(Container&) {}
void GlobalInstaller::InstallAdvertisment(Container&) {}
void GlobalInstaller::InstallPushNotifications(Container&) {}
void GlobalInstaller::InstallFeedback(Container&) {}
void GlobalInstaller::InstallRate(Container&) {}
void GlobalInstaller::InstallArchitectureServices(Container&) {}
void GlobalInstaller::InstallAnalytics(Container&) {}
void GlobalInstaller::InstallParentalControl(Container&) {}
void GlobalInstaller::InstallGameplay(Container&) {}

}  // namespace Common

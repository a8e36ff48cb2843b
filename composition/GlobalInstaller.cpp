#include "composition/GlobalInstaller.h"

#include "analytics/engagement/RequestCheckers.h"
#include "app/content/ContentServiceInstaller.h"
#include "app/debug/DebugService.h"
#include "app/device/DeviceInfo.h"
#include "app/files/SavesService.h"
#include "app/prefabs/PrefabsContainer.h"
#include "app/scenes/LevelChanger.h"
#include "app/session/AppTimeCounterService.h"
#include "app/session/SessionService.h"
#include "app/sound/BGMusicController.h"
#include "app/sound/RightWrongVoices.h"
#include "app/sound/SoundInstaller.h"
#include "engine/platform/PlayerSettings.h"
#include "ui/popups/PopupManager.h"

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
  // stored age and authors list go here
  c.BindInterfacesAndSelfTo<DeviceInfo>();
  c.BindAs<AppTimeCounterService, AppTimeCounterService, engine::di::IInitializable>().FromNewComponentOnNewGameObject(
      "AppTimeCounterService");
  // text input, graphic platform and atlases follow here in this order.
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

void GlobalInstaller::InstallPopups(Container& c) {
  if (_popupsCameraPrefab.IsSet()) c.Bind<PopupManager>().FromComponentInNewPrefab(_popupsCameraPrefab).NonLazy();
}
void GlobalInstaller::InstallSounds(Container& c) { SoundInstaller::Install(c); }
void GlobalInstaller::InstallLocalization(Container&) {}
void GlobalInstaller::InstallContentService(Container& c) {
  ContentService::ContentServiceInstaller(c).InstallBindings();
}
void GlobalInstaller::InstallAdvertisment(Container&) {}
void GlobalInstaller::InstallPushNotifications(Container& c) {
  // The reminder controller comes later; its checker never asks for the permission popup.
  c.BindAs<PushNotifications::QuietPushRequestChecker, PushNotifications::IPushRequestChecker>();
}
void GlobalInstaller::InstallFeedback(Container& c) {
  // The rate-us flow comes later; its checker never opens the rate popup.
  c.BindAs<Feedback::QuietFeedbackRequestChecker, Feedback::IFeedbackRequestChecker>();
}
void GlobalInstaller::InstallRate(Container&) {}
void GlobalInstaller::InstallArchitectureServices(Container& c) {
  // The rate controller that answers "opened by a rate reminder" is not bound in this build.
  c.BindAs<SessionService, SessionService, engine::di::IInitializable>().FromMethod(
      [](Container&) { return new SessionService([] { return false; }); });
  // Analytics user properties take the cycle number once they are bound.
  c.BindAs<Architecture::SavesService, Architecture::SavesService, engine::di::IInitializable>().FromMethod(
      [](Container&) { return new Architecture::SavesService([](const std::string&) {}); });
}
void GlobalInstaller::InstallAnalytics(Container&) {}
void GlobalInstaller::InstallParentalControl(Container&) {}
void GlobalInstaller::InstallGameplay(Container& c) {
  c.Bind<PrefabsContainer>().FromMethod(
      [](Container&) { return new PrefabsContainer(PrefabsContainer::Load(PrefabsContainer::kResourcePath)); });
  c.Bind<RightWrongVoices>();
  c.BindInterfacesTo<BGMusicController>().NonLazy();
}

}  // namespace Common

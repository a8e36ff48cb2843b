// The composition root: binds every app-wide service into the app context, in one fixed order,
// and applies the player settings on the way.
#pragma once
#include "engine/core/Prefabs.h"
#include "engine/di/Container.h"

namespace Common {

class CommonSubmoduleInstaller {
 public:
  explicit CommonSubmoduleInstaller(engine::di::Container& c) : _container(c) {}
  void InstallBindings();

 private:
  engine::di::Container& _container;
};

class GlobalInstaller {
 public:
  engine::Prefab _loadscreenPrefab;    // empty: the app runs without a load screen
  engine::Prefab _popupsCameraPrefab;  // the popup layer
  engine::Prefab _nativeAdsView;       // the cross-promotion ad view

  void InstallBindings(engine::di::Container& c);

 private:
  void InstallCommonBindings(engine::di::Container& c);
  void InstallCommon(engine::di::Container& c);
  void InstallLevelChanger(engine::di::Container& c);
  void InstallPopups(engine::di::Container& c);
  void InstallSounds(engine::di::Container& c);
  void InstallLocalization(engine::di::Container& c);
  void InstallContentService(engine::di::Container& c);
  void InstallAdvertisment(engine::di::Container& c);
  void InstallPushNotifications(engine::di::Container& c);
  void InstallFeedback(engine::di::Container& c);
  void InstallRate(engine::di::Container& c);
  void InstallArchitectureServices(engine::di::Container& c);
  void InstallAnalytics(engine::di::Container& c);
  void InstallParentalControl(engine::di::Container& c);
  void InstallGameplay(engine::di::Container& c);
};

}  // namespace Common

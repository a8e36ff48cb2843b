// Binds the reminders' controller (a component on an object of its own, made at once) and the
// push-permission gate.
#pragma once
#include "engine/di/Container.h"

namespace Common::PushNotifications::LocalPushNotificationInstaller {

template <typename TController, typename TChecker>
void Install(engine::di::Container& c) {
  c.Bind<TController>().FromNewComponentOnNewGameObject("PushController").NonLazy();
  c.BindInterfacesAndSelfTo<TChecker>();
}

}  // namespace Common::PushNotifications::LocalPushNotificationInstaller

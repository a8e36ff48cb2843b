// Binds the reminders' controller (a component on an object of its own, made at once) and the
// push-permission gate.
#pragma once
#include "engine/di/Container.h"
#include "engine/di/Interfaces.h"

namespace Common::PushNotifications::LocalPushNotificationInstaller {

template <typename TController, typename TChecker>
void Install(engine::di::Container& c) {
  c.Bind<TController>().FromNewComponentOnNewGameObject("PushController").NonLazy();
  c.BindInterfacesAndSelfTo<TChecker>();
}

}  // namespace Common::PushNotifications::LocalPushNotificationInstaller

namespace Common::PushNotifications {

// A push service that lives with the app context; nothing uses one yet.
class IGlobalPushService : public engine::di::IInitializable, public engine::di::IDisposable {};

namespace GlobalPushNotificationInstaller {
template <typename T>
void Install(engine::di::Container& c) {
  c.BindInterfacesAndSelfTo<T>().FromNewComponentOnNewGameObject("GlobalPushService");
}
}  // namespace GlobalPushNotificationInstaller

}  // namespace Common::PushNotifications

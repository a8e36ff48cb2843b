// Binds the analytics layer, each a single instance, in this order: the user properties, their
// factory, the back end T, the events data and the events sender.
#pragma once
#include "analytics/core/IAnalyticsService.h"
#include "analytics/events/AnalyticsEventsData.h"
#include "analytics/events/BaseEventsSender.h"
#include "analytics/properties/AnalyticsUserProperties.h"
#include "engine/di/Container.h"

namespace Analytics::AnalyticsInstaller {

template <typename T>
void Install(engine::di::Container& c) {
  c.BindInterfacesAndSelfTo<AnalyticsUserProperties>();
  c.Bind<AnalyticsUserPropertiesFactory>();
  c.BindInterfacesAndSelfTo<T>();
  c.Bind<AnalyticsEventsData>();
  c.BindInterfacesAndSelfTo<BaseEventsSender>();
}

// With a sender of the caller's type in place of BaseEventsSender.
template <typename T, typename TSender>
void InstallWithSender(engine::di::Container& c) {
  c.BindInterfacesAndSelfTo<AnalyticsUserProperties>();
  c.Bind<AnalyticsUserPropertiesFactory>();
  c.BindInterfacesAndSelfTo<T>();
  c.Bind<AnalyticsEventsData>();
  c.BindAs<TSender, engine::di::IInitializable, engine::di::IDisposable, BaseEventsSender, TSender>();
}

}  // namespace Analytics::AnalyticsInstaller

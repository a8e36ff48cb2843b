// What every reporter of the app reaches: one property per event group, filled in the
// initialisation pass, and the funnel's current screen. A scene reports its screen with
// ReportScreen(name).
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "analytics/core/IAnalyticsService.h"
#include "analytics/events/EventsGroups.h"
#include "engine/di/Container.h"
#include "engine/di/Interfaces.h"

namespace engine::di {
class Container;
}

namespace Analytics {

class AbstractEventsSender : public engine::di::IInitializable, public engine::di::IDisposable {
 public:
  explicit AbstractEventsSender(engine::di::Container& c);
  // Despite its name, the first argument is the event's name.
  void LogEvent(const std::string& groupTitle, const AnalyticsParameters& args,
                std::function<void()> onHandedToSdk = {});

 protected:
  IAnalyticsService* _analyticsService = nullptr;
};

class BaseEventsSender : public AbstractEventsSender {
 public:
  using Interfaces = engine::di::Types<engine::di::IInitializable, engine::di::IDisposable>;
  // Real seconds from the initialisation to the first-launch report.
  static constexpr float kFirstLaunchDelay = 0.5f;

  explicit BaseEventsSender(engine::di::Container& c);
  ~BaseEventsSender() override;

  void Initialize() override;
  void Dispose() override {}

  Analytics::FirstLaunchEventsGroup* FirstLaunchEventsGroup() const { return _firstLaunch.get(); }
  Analytics::FunnelsEventsGroup* FunnelsEventsGroup() const { return _funnels.get(); }
  Analytics::FtueEventsGroup* FtueEventsGroup() const { return _ftue.get(); }
  CtrZlkEventsGroup* ZlkEventsGroup() const { return _zlk.get(); }
  CrPushRateEventsGroup* PushRateEventsGroup() const { return _pushRate.get(); }
  CrAdsEventsGroup* AdsEventsGroup() const { return _ads; }

  // The funnel's current screen; empty before any.
  std::string CurrentScreenId() const;

  // A scene's start in the funnel: "{screenName}_start". Safe before the initialisation pass
  // (then nothing is sent, with a log line).
  void ReportScreen(const std::string& screenName);
  void ReportScreen(LevelId levelId);

 private:
  engine::di::Container* _diContainer;
  std::unique_ptr<Analytics::FirstLaunchEventsGroup> _firstLaunch;
  std::unique_ptr<Analytics::FunnelsEventsGroup> _funnels;
  std::unique_ptr<Analytics::FtueEventsGroup> _ftue;
  std::unique_ptr<CtrZlkEventsGroup> _zlk;
  std::unique_ptr<CrPushRateEventsGroup> _pushRate;
  std::unique_ptr<CrAdsEventsGroup> _adsOwned;
  CrAdsEventsGroup* _ads = nullptr;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Analytics

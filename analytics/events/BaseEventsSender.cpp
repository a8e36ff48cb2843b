/*
 * Builds the event groups and passes their events on to the analytics service. Each group keeps a
 * reference to the sender, so its events come back through LogEvent here. Until Initialize has
 * run, the group getters give null and ReportScreen only logs a warning.
 */
#include "analytics/events/BaseEventsSender.h"

#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/tween/Tweens.h"

namespace Analytics {

AbstractEventsSender::AbstractEventsSender(engine::di::Container& c)
    : _analyticsService(c.TryResolve<IAnalyticsService>()) {}

// With no analytics service bound, the event is dropped and its callback is not run.
void AbstractEventsSender::LogEvent(const std::string& groupTitle, const AnalyticsParameters& args,
                                    std::function<void()> onHandedToSdk) {
  if (_analyticsService) _analyticsService->LogEvent(groupTitle, args, std::move(onHandedToSdk));
}

BaseEventsSender::BaseEventsSender(engine::di::Container& c) : AbstractEventsSender(c), _diContainer(&c) {}

BaseEventsSender::~BaseEventsSender() { *_alive = false; }

void BaseEventsSender::Initialize() {
  // _funnels doubles as the mark that this has run. A second pass would replace the groups others
  // may point to and schedule another first-launch report.
  if (_funnels) return;
  _firstLaunch = std::make_unique<Analytics::FirstLaunchEventsGroup>(*_diContainer, *this);
  _funnels = std::make_unique<Analytics::FunnelsEventsGroup>(*this);
  _ftue = std::make_unique<Analytics::FtueEventsGroup>(*this);
  _zlk = std::make_unique<CtrZlkEventsGroup>(*this);
  _pushRate = std::make_unique<CrPushRateEventsGroup>(*this);
  _adsOwned = std::make_unique<CrAdsEventsGroup>(*_diContainer, *this);
  // Must come after _funnels is set: Init asks this sender for the funnels group and skips the
  // screen subscription if it gets null.
  _ads = _adsOwned->Init();
  std::weak_ptr<bool> alive = _alive;
  engine::tween::DelayedCall(
      kFirstLaunchDelay,
      [this, alive] {
        // The call fires half a second later, when the sender may be gone, so the flag is tested
        // before _firstLaunch is touched.
        if (auto a = alive.lock(); a && *a) _firstLaunch->FirstLaunch();
      },
      true);
}

// Empty both before Initialize and before the first screen is set.
std::string BaseEventsSender::CurrentScreenId() const {
  return _funnels && _funnels->CurrentScreenId ? *_funnels->CurrentScreenId : std::string();
}

void BaseEventsSender::ReportScreen(const std::string& screenName) {
  if (!_funnels) {
    engine::Log::Warning("analytics: screen " + screenName +
                         " reported before the events sender was initialised; not sent");
    return;
  }
  _funnels->StartScreen(screenName);
}

void BaseEventsSender::ReportScreen(LevelId levelId) {
  if (!_funnels) {
    engine::Log::Warning(std::string("analytics: level ") + LevelName(levelId) +
                         " reported before the events sender was initialised; not sent");
    return;
  }
  _funnels->StartScreen(levelId);
}

}  // namespace Analytics

// Per ad type, an ordered list of zones (highest priority first) and the waterfall that keeps up to
// CachedZonesCount of them loaded: one zone at a time, in order, waiting for its answer or its
// timeout, until enough are loaded or the list is exhausted; loaded zones further down are then
// released. Every zone answer is handed to the main thread through the dispatcher; the waterfall's
// state is touched on the main thread only. Timeouts run on a monotonic clock (unscaled game time),
// so neither the game's time scale nor a change of the wall clock stretches a wait.
#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "ads/MediationZones.h"

namespace Common {
class IDebugService;
}

namespace ZLK::Mediation {

class MediationController;

struct MediationWaterfallSettings {
  MediationWaterfallSettings(int cachedZonesCount, bool autoCacheEnabled)
      : CachedZonesCount(cachedZonesCount), AutoCacheEnabled(autoCacheEnabled) {}
  int CachedZonesCount;
  bool AutoCacheEnabled;
};

// Seconds on a clock that never goes back.
using MonotonicClock = std::function<double()>;
// The unscaled game time of the current world (0 with none).
double UnscaledGameTime();

class MediationWaterfall {
 public:
  MediationWaterfall(Common::IDebugService* debugService, const MediationController& controller,
                     const std::vector<IAdsZone*>& zones, AdType adType, double timeout,
                     MediationWaterfallSettings settings, MonotonicClock clock);
  ~MediationWaterfall();

  void StartWaterfall();
  void Tick();
  bool IsStarted() const { return _isStarted; }
  int Counter() const { return _counter; }

 private:
  struct Wait;
  void TryToLoadNext();
  void Answered(Wait& wait, bool loaded);
  void Complete();
  void DetachWait(Wait& wait);
  void Detach();

  Common::IDebugService* _debugService;
  const MediationController& _mediationController;
  const std::vector<IAdsZone*>& _zones;
  std::deque<IAdsZone*> _zonesStack;
  IAdsZone* _currentZone = nullptr;
  bool _isStarted = false;
  int _counter = 0;
  double _startLoadingTime = 0;
  AdType _adType;
  double _timeout;
  MediationWaterfallSettings _waterfallSettings;
  MonotonicClock _clock;
  std::shared_ptr<Wait> _currentWait;  // none once its step ran
  bool _stepQueued = false;            // a timeout's step waits on the dispatcher
  std::shared_ptr<MediationWaterfall*> _self;
};

class AbstractMediationAds {
 public:
  AbstractMediationAds(Common::IDebugService* debugService, const MediationController& controller,
                       std::vector<std::unique_ptr<IAdsZone>> zones, AdType adType, double timeout,
                       MonotonicClock clock);
  virtual ~AbstractMediationAds();

  MediationWaterfall& Waterfall();
  const MediationWaterfallSettings& WaterfallSettings() const { return _waterfallSettings; }
  bool IsAvailable() const;
  void Load(bool isManual);
  IAdsZone* GetAdsZone() const;
  void Tick();
  const std::vector<IAdsZone*>& Zones() const { return _zones; }
  AdType Type() const { return _adType; }

 protected:
  Common::IDebugService* _debugService;
  const MediationController& _controller;
  std::vector<std::unique_ptr<IAdsZone>> _owned;
  std::vector<IAdsZone*> _zones;
  std::unique_ptr<MediationWaterfall> _waterfall;
  MediationWaterfallSettings _waterfallSettings;
  AdType _adType;
  double _timeout;
  MonotonicClock _clock;
};

class MediationBanner : public AbstractMediationAds {
 public:
  MediationBanner(Common::IDebugService* d, const MediationController& c, std::vector<std::unique_ptr<IAdsZone>> zones,
                  double timeout, MonotonicClock clock)
      : AbstractMediationAds(d, c, std::move(zones), AdType::Banner, timeout, std::move(clock)) {}
  IBannerZone* ShowedBannerZone() const { return _showed; }
  void Show();
  void Show(IAdsZone* zone);
  void Hide();
  void Pause(bool status);

 private:
  IBannerZone* _showed = nullptr;
};

class MediationInterstitial : public AbstractMediationAds {
 public:
  MediationInterstitial(Common::IDebugService* d, const MediationController& c,
                        std::vector<std::unique_ptr<IAdsZone>> zones, double timeout, MonotonicClock clock)
      : AbstractMediationAds(d, c, std::move(zones), AdType::Interstitial, timeout, std::move(clock)) {}
  void Show(const std::string& tag) { Show(tag, GetAdsZone()); }
  void Show(const std::string& tag, IAdsZone* zone);
};

class MediationReward : public AbstractMediationAds {
 public:
  MediationReward(Common::IDebugService* d, const MediationController& c, std::vector<std::unique_ptr<IAdsZone>> zones,
                  double timeout, MonotonicClock clock)
      : AbstractMediationAds(d, c, std::move(zones), AdType::Rewarded, timeout, std::move(clock)) {}
  void Show(const std::string& tag) { Show(tag, GetAdsZone()); }
  void Show(const std::string& tag, IAdsZone* zone);
};

}  // namespace ZLK::Mediation

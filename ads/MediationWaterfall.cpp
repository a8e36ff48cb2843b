/*
 * Fills an ad type's zones by a walk from the front of the list, cut into main-thread steps.
 * StartWaterfall begins a run; TryToLoadNext passes over zones until one has to load, then
 * returns, and the zone's answer or the timeout found in Tick posts the step that resumes it.
 * Posted steps hold just a weak pointer to the waterfall, so one that runs after its destruction
 * does nothing. The ads classes own the zones, create the waterfall on first use and show the
 * first loaded zone.
 */
#include "ads/MediationWaterfall.h"

#include <atomic>

#include "ads/MediationController.h"
#include "app/debug/IDebugService.h"
#include "app/platform/AppPlatform.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/core/World.h"

namespace ZLK::Mediation {
namespace {
constexpr const char* kTag = "DEBUG_ADS";

void Say(Common::IDebugService* debug, const std::string& line) {
  if (debug) debug->Log(kTag, line);
}
}  // namespace

double UnscaledGameTime() { return engine::World::Exists() ? engine::World::Get().clock().unscaledTime() : 0.0; }

// One zone's wait: the first of its answer, its failure and the timeout ends it. The flag is the
// only thing an SDK thread touches.
struct MediationWaterfall::Wait {
  std::atomic<bool> ended{false};
  IAdsZone* zone = nullptr;
  engine::EventHandle onLoad = 0, onFailed = 0;
};

// The zone list is kept by reference, so the caller's vector has to outlive the waterfall. _self
// exists for its lifetime alone: queued steps lock it to learn whether this object is still there.
MediationWaterfall::MediationWaterfall(Common::IDebugService* debugService, const MediationController& controller,
                                       const std::vector<IAdsZone*>& zones, AdType adType, double timeout,
                                       MediationWaterfallSettings settings, MonotonicClock clock)
    : _debugService(debugService),
      _mediationController(controller),
      _zones(zones),
      _adType(adType),
      _timeout(timeout),
      _waterfallSettings(settings),
      _clock(clock ? std::move(clock) : MonotonicClock(UnscaledGameTime)),
      _self(std::make_shared<MediationWaterfall*>(this)) {}

MediationWaterfall::~MediationWaterfall() {
  Detach();
  _self.reset();
}

void MediationWaterfall::StartWaterfall() {
  // A start during a run changes nothing, so repeated caching passes can't reset the count or the
  // place in the list.
  if (_isStarted) return Say(_debugService, "Waterfall not started: " + ValueName(_adType) + ", already in process");
  _isStarted = true;
  Say(_debugService, "Waterfall started: " + ValueName(_adType));
  _counter = 0;
  _zonesStack.assign(_zones.begin(), _zones.end());
  TryToLoadNext();
}

// With CachedZonesCount 2 and zones A loaded, B empty, C loaded: A makes the counter 1, then B
// starts loading and the method returns. If B loads, the counter is 2 and Complete releases C,
// still on the stack; if B fails, C is counted instead and kept.
void MediationWaterfall::TryToLoadNext() {
  while (_mediationController.WaterfallState()) {
    if (_counter >= _waterfallSettings.CachedZonesCount || _zonesStack.empty()) return Complete();
    _currentZone = _zonesStack.front();
    _zonesStack.pop_front();
    if (_currentZone->IsLoaded()) {
      ++_counter;
      continue;
    }
    const bool canLoad = Common::AppPlatform::IsAndroid() || Common::AppPlatform::IsIos() ||
                         _currentZone->ZoneData().Network == MediationNetwork::CrosspromoBackFill;
    // A zone still busy, say from a load that timed out earlier, is passed over uncounted; a later
    // run counts it if it has loaded by then.
    if (_currentZone->IsLoadingInProgress() || !canLoad) continue;
    _startLoadingTime = _clock();
    auto wait = std::make_shared<Wait>();
    wait->zone = _currentZone;
    std::weak_ptr<MediationWaterfall*> self = _self;
    // The handlers may run on an SDK thread: they only end the wait and queue its step.
    auto answer = [self, wait](bool loaded) {
      // exchange returns the old value, so a zone that reports twice, or both ways, still posts
      // one step.
      if (wait->ended.exchange(true)) return;
      engine::MainThreadDispatcher::Instance().Post([self, wait, loaded] {
        if (auto owner = self.lock()) (*owner)->Answered(*wait, loaded);
      });
    };
    wait->onLoad = _currentZone->OnLoad.Add([answer] { answer(true); });
    wait->onFailed = _currentZone->OnFailedLoad.Add([answer] { answer(false); });
    // The handlers and the wait are in place before Load, so an answer given during that call
    // isn't missed.
    _currentWait = wait;
    _currentZone->Load();
    return;
  }
  // Suspended: the run stays started and the timeout check in Tick tries again.
}

void MediationWaterfall::Answered(Wait& wait, bool loaded) {
  DetachWait(wait);
  if (_currentWait.get() == &wait) _currentWait.reset();
  if (loaded) ++_counter;
  TryToLoadNext();
}

void MediationWaterfall::Tick() {
  if (!_isStarted || _stepQueued) return;
  // With a load begun at 100 s and a timeout of 10 s, nothing happens before 110 s. A suspended
  // run has no wait, and this same check lets it try again.
  if (_clock() - _startLoadingTime < _timeout) return;
  if (_currentWait) {
    // An answer already on its way to the main thread wins over the timeout.
    if (_currentWait->ended.exchange(true)) return;
    // Only the listening stops; the zone isn't told to cancel.
    DetachWait(*_currentWait);
    _currentWait.reset();
  }
  // Keeps later ticks from posting a second step before this one runs, which could start two loads
  // at once.
  _stepQueued = true;
  std::weak_ptr<MediationWaterfall*> self = _self;
  engine::MainThreadDispatcher::Instance().Post([self] {
    if (auto owner = self.lock()) {
      (*owner)->_stepQueued = false;
      (*owner)->TryToLoadNext();
    }
  });
}

void MediationWaterfall::Complete() {
  // What is left on the stack is what the walk never reached, so zones it counted keep their ads.
  for (IAdsZone* zone : _zonesStack)
    if (zone->IsLoaded()) zone->Dispose();
  _zonesStack.clear();
  _isStarted = false;
  Say(_debugService, "Waterfall completed: " + ValueName(_adType));
}

void MediationWaterfall::DetachWait(Wait& wait) {
  if (!wait.zone) return;
  wait.zone->OnLoad.Remove(wait.onLoad);
  wait.zone->OnFailedLoad.Remove(wait.onFailed);
  // The null zone marks the handlers as removed and makes a second call harmless.
  wait.zone = nullptr;
}

void MediationWaterfall::Detach() {
  if (!_currentWait) return;
  // Ending the wait first keeps a handler that fires during the removal from posting a step.
  _currentWait->ended.store(true);
  DetachWait(*_currentWait);
  _currentWait.reset();
}

// at() throws for a type without settings, so each type built here needs an entry.
AbstractMediationAds::AbstractMediationAds(Common::IDebugService* debugService, const MediationController& controller,
                                           std::vector<std::unique_ptr<IAdsZone>> zones, AdType adType, double timeout,
                                           MonotonicClock clock)
    : _debugService(debugService),
      _controller(controller),
      _owned(std::move(zones)),
      _waterfallSettings(MediationSettings::WaterfallsSettings().at(adType)),
      _adType(adType),
      _timeout(timeout),
      _clock(std::move(clock)) {
  for (auto& z : _owned) _zones.push_back(z.get());
}

// The waterfall removes its handlers from the zones as it goes, so it must go while they still
// exist.
AbstractMediationAds::~AbstractMediationAds() { _waterfall.reset(); }

MediationWaterfall& AbstractMediationAds::Waterfall() {
  if (!_waterfall)
    _waterfall = std::make_unique<MediationWaterfall>(_debugService, _controller, _zones, _adType, _timeout,
                                                      _waterfallSettings, _clock);
  return *_waterfall;
}

bool AbstractMediationAds::IsAvailable() const {
  for (IAdsZone* z : _zones)
    if (z->IsLoaded()) return true;
  return false;
}

void AbstractMediationAds::Load(bool isManual) {
  if (isManual || _waterfallSettings.AutoCacheEnabled) Waterfall().StartWaterfall();
}

IAdsZone* AbstractMediationAds::GetAdsZone() const {
  for (IAdsZone* z : _zones)
    if (z->IsLoaded()) return z;
  return nullptr;
}

void AbstractMediationAds::Tick() { Waterfall().Tick(); }

void MediationBanner::Show() {
  // Hiding comes before the choice, so with no zone loaded the old banner is gone and none
  // replaces it.
  Hide();
  Show(GetAdsZone());
}

void MediationBanner::Show(IAdsZone* zone) {
  // IAdsZone is a virtual base, so static_cast can't go down from it. A null zone or one of
  // another kind gives null and leaves _showed as it was.
  auto* banner = dynamic_cast<IBannerZone*>(zone);
  if (!banner) return;
  _showed = banner;
  banner->Show();
}

void MediationBanner::Hide() {
  if (!_showed) return;
  _showed->Hide();
  _showed = nullptr;
}

void MediationBanner::Pause(bool status) {
  if (_showed) _showed->Pause(status);
}

void MediationInterstitial::Show(const std::string& tag, IAdsZone* zone) {
  // GetAdsZone's null, when no zone is loaded, ends here without a show.
  if (auto* z = dynamic_cast<IInterstitialZone*>(zone)) z->Show(tag);
}

void MediationReward::Show(const std::string& tag, IAdsZone* zone) {
  if (auto* z = dynamic_cast<IRewardZone*>(zone)) z->Show(tag);
}

}  // namespace ZLK::Mediation

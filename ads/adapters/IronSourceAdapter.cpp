/*
 * Connects the demand-only IronSource SDK to the mediation zones. Loading, showing and readiness
 * go straight to static SDK calls with the zone id, so a zone owns no ad object. Answers arrive
 * separately: a zone's Listener drops the events of other instances and queues the rest through
 * OnMainThread, where they update the zone's flags and are reported to the adapter. The
 * interstitial keeps a loaded flag of its own, while the rewarded zone relies on the SDK's
 * availability alone.
 */
#include "ads/adapters/IronSourceAdapter.h"

#include "content/ZlkDataHolder.h"
#include "engine/core/World.h"

namespace ZLK::Mediation::Adapters::IronSource {

// The subscribed lambda captures this, so it has to be removed before the adapter goes. The world
// may already be gone, or another may have taken its place; _world is therefore compared by
// address and used only when it is still the current one.
IronSourceAdapter::~IronSourceAdapter() {
  if (_pauseHandle && engine::World::Exists() && &engine::World::Get() == _world)
    _world->OnApplicationPause.Remove(_pauseHandle);
}

void IronSourceAdapter::Init() {
  AbstractMediationNetworkAdapter::Init();
  sdk::IronSourceSdk::ValidateIntegration();
  // Any link of this chain may be null and passes null on, so a missing holder, dataset or record
  // leads to the fallback app id and not to a null access. The SDK is initialised either way.
  const auto* holder = _services.zlkDataHolder;
  const auto& media = holder ? holder->MediationData : nullptr;
  const auto* adapters = media ? media->AdaptersData.get() : nullptr;
  const auto* record = adapters ? adapters->IronSourceAdapterData.get() : nullptr;
  sdk::IronSourceSdk::InitISDemandOnly(record ? record->AppId : "", {"interstitial", "rewardedvideo"});
  // A zero handle means not subscribed yet, so a second Init adds no second handler, which would
  // forward each pause twice. Without a world there is no subscription.
  if (engine::World::Exists() && !_pauseHandle) {
    _world = &engine::World::Get();
    _pauseHandle = _world->OnApplicationPause.Add([this](bool paused) { OnApplicationPause(paused); });
  }
}

void IronSourceAdapter::OnApplicationPause(bool paused) { sdk::IronSourceSdk::OnApplicationPause(paused); }

// Inside this class BannerPosition means the nested enum, which hides the mediation's own, hence
// the qualified parameter type.
IronSourceAdapter::BannerPosition IronSourceAdapter::GetBannerPosition(ZLK::BannerPosition position) {
  return position == ZLK::BannerPosition::Top ? BannerPosition::Top : BannerPosition::Bottom;
}

// The zones hear every instance's events on SDK threads; an instance id that merely contains the
// zone's (12 and 1) is another instance, or one reward would count for two zones.
class IronSourceInterstitialZone::Listener : public sdk::IDemandOnlyInterstitialListener {
 public:
  explicit Listener(IronSourceInterstitialZone& zone) : zone_(zone) {}
  void OnReady(const std::string& id) override {
    // Both flags change before anything is reported, so code called from the reports sees a zone
    // that is loaded and idle.
    On(id, [](IronSourceInterstitialZone& z) {
      z._isLoadingInProgress = false;
      z._isLoaded = true;
      z._adapter->Loaded(z.ZoneData(), AdType::Interstitial);
      z.Loaded();
    });
  }
  void OnLoadFailed(const std::string& id, const sdk::IronSourceError& error) override {
    // The description is copied out of the error, since the task can run after the SDK's call has
    // returned and the reference has ended.
    On(id, [description = error.description](IronSourceInterstitialZone& z) {
      z._isLoaded = false;
      z._isLoadingInProgress = false;
      z._adapter->FailedLoad(z.ZoneData(), AdType::Interstitial, description);
      z.FailedLoaded();
    });
  }
  void OnShowFailed(const std::string& id, const sdk::IronSourceError&) override {
    On(id, [](IronSourceInterstitialZone& z) { z._adapter->FailedShowed(z.ZoneData(), AdType::Interstitial); });
  }
  void OnClicked(const std::string& id) override {
    On(id, [](IronSourceInterstitialZone& z) { z._adapter->Clicked(z.ZoneData(), AdType::Interstitial); });
  }
  void OnOpened(const std::string& id) override {
    On(id, [](IronSourceInterstitialZone& z) { z._adapter->Showed(z.ZoneData(), AdType::Interstitial); });
  }
  void OnClosed(const std::string& id) override {
    On(id, [](IronSourceInterstitialZone& z) { z._adapter->Closed(z.ZoneData(), AdType::Interstitial); });
  }

 private:
  // Compares ids on the calling thread and queues only a match. The action is moved into the task
  // because it has to outlive this call. With zone id 12, an event for 12 is queued and one for 1
  // or 123 is dropped.
  template <typename F>
  void On(const std::string& instanceId, F action) {
    if (instanceId != zone_.ZoneData().ZoneId) return;
    zone_.OnMainThread([z = &zone_, action = std::move(action)] { action(*z); });
  }
  IronSourceInterstitialZone& zone_;
};

IronSourceInterstitialZone::IronSourceInterstitialZone(AbstractMediationNetworkAdapter& adapter,
                                                       const Data::MediationZoneData& record)
    : AbstractAdsZone(adapter, record, AdType::Interstitial), _listener(std::make_shared<Listener>(*this)) {
  // The SDK receives a weak pointer, so the subscription does not keep the listener alive. The
  // zone's _listener does, which ties the listener, and its reference to the zone, to the zone's
  // own life.
  sdk::IronSourceSdk::Subscribe(std::weak_ptr<sdk::IDemandOnlyInterstitialListener>(_listener));
}

IronSourceInterstitialZone::~IronSourceInterstitialZone() = default;

// Both have to agree: the flag could outlast the SDK's readiness, and the SDK's word alone would
// ignore that this load was already used by a Show.
bool IronSourceInterstitialZone::IsLoaded() const {
  return _isLoaded && sdk::IronSourceSdk::IsISDemandOnlyInterstitialReady(ZoneData().ZoneId);
}

void IronSourceInterstitialZone::Load() {
  _isLoadingInProgress = true;
  sdk::IronSourceSdk::LoadISDemandOnlyInterstitial(ZoneData().ZoneId);
}

void IronSourceInterstitialZone::Show(const std::string&) {
  if (!IsLoaded()) return;
  // Cleared before the SDK call, so another Show stops at IsLoaded until the next ready event. A
  // failed show does not set it back, so that case needs a new load as well.
  _isLoaded = false;
  sdk::IronSourceSdk::ShowISDemandOnlyInterstitial(ZoneData().ZoneId);
}

// Filters and hands over like the interstitial's listener. It sets no loaded flag, because
// IsLoaded here asks the SDK.
class IronSourceRewardZone::Listener : public sdk::IDemandOnlyRewardedListener {
 public:
  explicit Listener(IronSourceRewardZone& zone) : zone_(zone) {}
  void OnOpened(const std::string& id) override {
    On(id, [](IronSourceRewardZone& z) { z._adapter->Showed(z.ZoneData(), AdType::Rewarded); });
  }
  void OnClosed(const std::string& id) override {
    On(id, [](IronSourceRewardZone& z) { z._adapter->Closed(z.ZoneData(), AdType::Rewarded); });
  }
  void OnLoaded(const std::string& id) override {
    On(id, [](IronSourceRewardZone& z) {
      z._isLoadingInProgress = false;
      z._adapter->Loaded(z.ZoneData(), AdType::Rewarded);
      z.Loaded();
    });
  }
  void OnRewarded(const std::string& id) override {
    // The event carries just the instance id, so the reward type is passed on empty. Reward and
    // close are separate events, each reported as it comes; nothing here assumes an order between
    // them.
    On(id, [](IronSourceRewardZone& z) { z._adapter->RewardReceived(z.ZoneData(), ""); });
  }
  void OnShowFailed(const std::string& id, const sdk::IronSourceError&) override {
    On(id, [](IronSourceRewardZone& z) { z._adapter->FailedShowed(z.ZoneData(), AdType::Rewarded); });
  }
  void OnClicked(const std::string& id) override {
    On(id, [](IronSourceRewardZone& z) { z._adapter->Clicked(z.ZoneData(), AdType::Rewarded); });
  }
  void OnLoadFailed(const std::string& id, const sdk::IronSourceError& error) override {
    On(id, [description = error.description](IronSourceRewardZone& z) {
      z._isLoadingInProgress = false;
      z._adapter->FailedLoad(z.ZoneData(), AdType::Rewarded, description);
      z.FailedLoaded();
    });
  }

 private:
  template <typename F>
  void On(const std::string& instanceId, F action) {
    if (instanceId != zone_.ZoneData().ZoneId) return;
    zone_.OnMainThread([z = &zone_, action = std::move(action)] { action(*z); });
  }
  IronSourceRewardZone& zone_;
};

IronSourceRewardZone::IronSourceRewardZone(AbstractMediationNetworkAdapter& adapter,
                                           const Data::MediationZoneData& record)
    : AbstractAdsZone(adapter, record, AdType::Rewarded), _listener(std::make_shared<Listener>(*this)) {
  sdk::IronSourceSdk::Subscribe(std::weak_ptr<sdk::IDemandOnlyRewardedListener>(_listener));
}

IronSourceRewardZone::~IronSourceRewardZone() = default;

bool IronSourceRewardZone::IsLoaded() const {
  return sdk::IronSourceSdk::IsISDemandOnlyRewardedVideoAvailable(ZoneData().ZoneId);
}

void IronSourceRewardZone::Load() {
  // An ad that is already available ends the call here, with no request, no loading flag and no
  // new Loaded report.
  if (IsLoaded()) return;
  _isLoadingInProgress = true;
  sdk::IronSourceSdk::LoadISDemandOnlyRewardedVideo(ZoneData().ZoneId);
}

void IronSourceRewardZone::Show(const std::string&) {
  if (IsLoaded()) sdk::IronSourceSdk::ShowISDemandOnlyRewardedVideo(ZoneData().ZoneId);
}

}  // namespace ZLK::Mediation::Adapters::IronSource

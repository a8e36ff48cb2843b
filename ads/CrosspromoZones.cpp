/*
 * Serves mediation requests from the game's cross-promotion controller. RegisterClasses stores
 * makers under the registry's names, so it has to run before the mediation factory looks those
 * names up. A zone made that way holds the controller pointer and a source, and finds its ad
 * afresh through Ad() whenever it needs one, so an ad set that appears later is picked up without
 * rebuilding the zone. Once subscribed, the ad's click, show and hide travel through the network
 * adapter to the mediation's ad events.
 */
#include "ads/CrosspromoZones.h"

#include "content/crosspromo/CrosspromoController.h"
#include "engine/core/Log.h"

namespace ZLK::Mediation::Adapters::Crosspromo {

using ZLK::Crosspromo::AbstractCrosspromoAd;

CrosspromoZone::CrosspromoZone(AbstractMediationNetworkAdapter& adapter, const Data::MediationZoneData& record,
                               AdType type, Source source, ZLK::Crosspromo::CrosspromoController* controller)
    : AbstractAdsZoneBase(adapter, record, type),
      _adapterRef(adapter),
      _type(type),
      _source(source),
      _crosspromoController(controller) {}

// Null means there is nothing to show: no controller, or no back-fill or featured set on it. A
// type other than banner or interstitial falls through to the rewarded ad.
AbstractCrosspromoAd* CrosspromoZone::Ad() const {
  if (!_crosspromoController) return nullptr;
  if (_source == Source::BackFill) {
    auto* c = _crosspromoController->BackFill();
    if (!c) return nullptr;
    if (_type == AdType::Banner) return &c->Banner();
    if (_type == AdType::Interstitial) return &c->Interstitial();
    return &c->Rewarded();
  }
  auto* c = _crosspromoController->Featured();
  if (!c) return nullptr;
  if (_type == AdType::Banner) return &c->Banner();
  if (_type == AdType::Interstitial) return &c->Interstitial();
  return &c->Rewarded();
}

bool CrosspromoZone::IsLoaded() const {
  AbstractCrosspromoAd* ad = Ad();
  return ad && ad->IsLoaded();
}

void CrosspromoZone::Load() {
  if (_source == Source::Featured && _type == AdType::Banner) Subscribe();
  // Answered inside the call; the adapter is not told, so the app-level load events never name
  // a cross-promotion zone.
  if (IsLoaded()) Loaded();
  else FailedLoaded();
}

void CrosspromoZone::ShowAd() {
  Subscribe();
  AbstractCrosspromoAd* ad = Ad();
  if (!ad) {
    engine::Log::Warning("Crosspromo zone: no cross-promotion ad to show (the controller is not built)");
    return;
  }
  ad->Show();
}

void CrosspromoZone::Subscribe() {
  // Without this guard a second show would add a second set of handlers, and one click would be
  // reported twice.
  if (_subscribed) return;
  AbstractCrosspromoAd* ad = Ad();
  // The flag stays false when there is no ad, so a later call can still subscribe.
  if (!ad) return;
  _subscribed = true;
  // The handlers are not removed from the ad, so they may outlive the zone. The weak token expires
  // with _zoneAlive, and they test it before touching this.
  std::weak_ptr<int> alive = _zoneAlive;
  AbstractMediationNetworkAdapter* adapter = &_adapterRef;
  const bool rewarded = _type == AdType::Rewarded;
  ad->OnClick.Add([this, alive, adapter] {
    if (alive.lock()) adapter->Clicked(ZoneData(), _type);
  });
  ad->OnShow.Add([this, alive, adapter] {
    if (alive.lock()) adapter->Showed(ZoneData(), _type);
  });
  ad->OnHide.Add([this, alive, adapter, rewarded] {
    if (!alive.lock()) return;
    // A cross-promotion rewarded ad grants its reward whenever it is hidden.
    if (rewarded) adapter->RewardReceived(ZoneData(), "");
    // Raised after the reward, so for a rewarded ad the reward event precedes the close event.
    adapter->Closed(ZoneData(), _type);
  });
}

void CrosspromoBannerZone::Hide() {
  if (auto* banner = dynamic_cast<ZLK::Crosspromo::ICrosspromoBanner*>(Ad())) banner->Hide();
}

void CrosspromoBannerZone::Pause(bool status) {
  if (_crosspromoController && _crosspromoController->Banner()) _crosspromoController->Banner()->Pause(status);
}

void RegisterClasses(ZLK::Crosspromo::CrosspromoController* controller) {
  for (const auto& [network, name] : AdaptersData::AdaptersDictionary()) {
    if (network == MediationNetwork::CrosspromoBackFill)
      AdaptersData::RegisterAdapterClass(name, [] { return std::make_unique<BackFillAdapter>(); });
    if (network == MediationNetwork::CrosspromoFeatured)
      AdaptersData::RegisterAdapterClass(name, [] { return std::make_unique<FeaturedAdapter>(); });
  }
  for (const auto& row : AdaptersData::ZonesClassData()) {
    if (row.Network != MediationNetwork::CrosspromoBackFill && row.Network != MediationNetwork::CrosspromoFeatured)
      continue;
    const CrosspromoZone::Source source = row.Network == MediationNetwork::CrosspromoBackFill
                                              ? CrosspromoZone::Source::BackFill
                                              : CrosspromoZone::Source::Featured;
    const AdType type = row.Type;
    // The stored maker outlives the loop, so type and source are captured by value. The controller
    // is a bare pointer and must outlive the zones made with it.
    AdaptersData::RegisterZoneClass(
        row.ClassName,
        [type, source, controller](AbstractMediationNetworkAdapter& a,
                                   const Data::MediationZoneData& r) -> std::unique_ptr<IAdsZone> {
          if (type == AdType::Banner) return std::make_unique<CrosspromoBannerZone>(a, r, type, source, controller);
          return std::make_unique<CrosspromoFullScreenZone>(a, r, type, source, controller);
        });
  }
}

}  // namespace ZLK::Mediation::Adapters::Crosspromo

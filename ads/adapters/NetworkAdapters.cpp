/*
 * Fills the adapter registry with the classes of four ad networks, so that a class name held as
 * text can be turned into an object. Two templates wrap a class in a factory function, and
 * RegisterNetworkAdapters pairs those factories with their names; no adapter or zone is built
 * until a factory is run.
 */
#include "ads/adapters/NetworkAdapters.h"

#include "ads/adapters/AdMobAdapter.h"
#include "ads/adapters/IronSourceAdapter.h"
#include "ads/adapters/OrvelAdsAdapter.h"
#include "ads/adapters/YandexAdapter.h"

namespace ZLK::Mediation::Adapters {
namespace {

// A has to be default-constructible, as the factory passes it nothing.
template <typename A>
void Adapter(const char* name) {
  AdaptersData::RegisterAdapterClass(name, [] { return std::make_unique<A>(); });
}

// Z needs a constructor that takes the adapter and the record, in that order; a class without one
// fails to compile at its line below.
template <typename Z>
void Zone(const char* name) {
  AdaptersData::RegisterZoneClass(name,
                                  [](AbstractMediationNetworkAdapter& adapter, const Data::MediationZoneData& record) {
                                    return std::make_unique<Z>(adapter, record);
                                  });
}

}  // namespace

// The strings are lookup keys, independent of the C++ names: renaming a class leaves its key
// unchanged, while editing a key stops rows with the old text from finding the class.
void RegisterNetworkAdapters() {
  Adapter<Yandex::YandexAdapter>("ZLK.Mediation.Adapters.Yandex.YandexAdapter");
  Zone<Yandex::YandexBannerZone>("ZLK.Mediation.Adapters.Yandex.YandexBannerZone");
  Zone<Yandex::YandexInterstitialZone>("ZLK.Mediation.Adapters.Yandex.YandexInterstitialZone");
  Zone<Yandex::YandexRewardZone>("ZLK.Mediation.Adapters.Yandex.YandexRewardZone");

  Adapter<AdMob::AdMobAdapter>("ZLK.Mediation.Adapters.AdMob.AdMobAdapter");
  Zone<AdMob::AdMobBannerZone>("ZLK.Mediation.Adapters.AdMob.AdMobBannerZone");
  Zone<AdMob::AdMobInterstitialZone>("ZLK.Mediation.Adapters.AdMob.AdMobInterstitialZone");
  Zone<AdMob::AdMobRewardZone>("ZLK.Mediation.Adapters.AdMob.AdMobRewardZone");

  Adapter<OrvelAds::OrvelAdsAdapter>("ZLK.Mediation.Adapters.OrvelAds.OrvelAdsAdapter");
  Zone<OrvelAds::OrvelAdsBannerZone>("ZLK.Mediation.Adapters.OrvelAds.OrvelAdsBannerZone");
  Zone<OrvelAds::OrvelAdsInterstitialZone>("ZLK.Mediation.Adapters.OrvelAds.OrvelAdsInterstitialZone");
  Zone<OrvelAds::OrvelAdsRewardZone>("ZLK.Mediation.Adapters.OrvelAds.OrvelAdsRewardZone");

  // Demand-only IronSource has no banner: its banner row stays without a class.
  Adapter<IronSource::IronSourceAdapter>("ZLK.Mediation.Adapters.IronSource.IronSourceAdapter");
  Zone<IronSource::IronSourceInterstitialZone>("ZLK.Mediation.Adapters.IronSource.IronSourceInterstitialZone");
  Zone<IronSource::IronSourceRewardZone>("ZLK.Mediation.Adapters.IronSource.IronSourceRewardZone");
}

}  // namespace ZLK::Mediation::Adapters

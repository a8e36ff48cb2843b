/*
 * Connects the network-specific adapter and zone classes to the rest of the mediation. Fixed lists
 * map a network and ad type to a class name, and a per-run table maps that name to a maker, so a
 * lookup finds nothing until the network has registered. A zone fixes its id when built; its
 * reports go through the adapter, which adds the id string and calls the mediation's ad behaviour.
 * Attach must therefore come before the first report, or that report is dropped.
 */
#include "ads/MediationAdapters.h"

#include <map>

#include "ads/MediationAdBehavior.h"
#include "app/debug/IDebugService.h"
#include "app/enums/StringEnumConverter.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/core/RunContext.h"
#include "engine/render/Screen.h"
#include "engine/sdk/AdSdk.h"

namespace ZLK::Mediation::Adapters {
namespace {

constexpr const char* kTag = "DEBUG_ADS";

struct ClassTable {
  std::map<std::string, AdapterMaker> adapters;
  std::map<std::string, ZoneMaker> zones;
};
// Held by the current run context rather than in a static, so registrations belong to one run and
// have to be made again for the next.
ClassTable& Table() { return engine::RunContext::Current().get<ClassTable>(); }

std::string Name(MediationNetwork n) { return ValueName(n); }

}  // namespace

// The zone id is worked out once, from the screen as it is now; a later change of width does not
// switch a banner to its other id.
AbstractAdsZoneBase::AbstractAdsZoneBase(AbstractMediationNetworkAdapter& adapter,
                                         const Data::MediationZoneData& record, AdType type)
    : _debugService(adapter.DebugService()), _zoneData(record.Network, MediationUtils::GetZoneId(record, type)) {}

void AbstractAdsZoneBase::Answered(bool loaded) {
  // Recorded before the event is raised, so if a handler goes on to load another zone, the records
  // keep the order in which the answers came.
  engine::sdk::AdSdk::Record("zone", loaded ? "OnLoad" : "OnFailedLoad", Name(_zoneData.Network), ValueName(Type()),
                             _zoneData.ZoneId);
  if (loaded) OnLoad.Invoke();
  else OnFailedLoad.Invoke();
}

void AbstractAdsZoneBase::OnMainThread(std::function<void()> action) {
  // A zone can be destroyed between the post and its run. The queued task holds a weak token, so
  // it neither keeps the token alive nor runs an action whose zone is gone.
  std::weak_ptr<int> alive = _alive;
  engine::MainThreadDispatcher::Instance().Post([alive, action = std::move(action)] {
    if (alive.lock()) action();
  });
}

void AbstractMediationNetworkAdapter::Init() {
  if (_services.debugService) _services.debugService->Log(kTag, "Adapter initiating: " + Name(Network()));
}

std::string AbstractMediationNetworkAdapter::GetZoneIdString(const MediationZoneDataProxy* zoneData) const {
  if (!zoneData) return Name(Network());
  return Name(Network()) + "<" + zoneData->ZoneId + ">";
}

// Pastes the call after b->, so Loaded inside the adapter's Loaded is the behaviour's method and
// not a recursive call, while GetZoneIdString in the arguments is still the adapter's. With no
// behaviour attached the event is dropped without a log line.
#define TP_FORWARD(call) \
  if (auto* b = _services.mediationAdBehavior) b->call
void AbstractMediationNetworkAdapter::Loaded(const MediationZoneDataProxy& z, AdType t) {
  TP_FORWARD(Loaded(GetZoneIdString(&z), t));
}
void AbstractMediationNetworkAdapter::FailedLoad(const MediationZoneDataProxy& z, AdType t, const std::string& e) {
  TP_FORWARD(FailedLoad(GetZoneIdString(&z), t, e));
}
void AbstractMediationNetworkAdapter::Closed(const MediationZoneDataProxy& z, AdType t) {
  TP_FORWARD(Closed(GetZoneIdString(&z), t));
}
void AbstractMediationNetworkAdapter::Finished(const MediationZoneDataProxy& z, AdType t) {
  TP_FORWARD(Finished(GetZoneIdString(&z), t));
}
void AbstractMediationNetworkAdapter::Showed(const MediationZoneDataProxy& z, AdType t) {
  TP_FORWARD(Showed(GetZoneIdString(&z), t));
}
void AbstractMediationNetworkAdapter::FailedShowed(const MediationZoneDataProxy& z, AdType t) {
  TP_FORWARD(FailedShowed(GetZoneIdString(&z), t));
}
void AbstractMediationNetworkAdapter::Clicked(const MediationZoneDataProxy& z, AdType t) {
  TP_FORWARD(Clicked(GetZoneIdString(&z), t));
}
void AbstractMediationNetworkAdapter::RewardReceived(const MediationZoneDataProxy& z, const std::string& tag) {
  TP_FORWARD(RewardRecieved(GetZoneIdString(&z), tag));
}
#undef TP_FORWARD

const std::vector<std::pair<MediationNetwork, std::string>>& AdaptersData::AdaptersDictionary() {
  static const std::vector<std::pair<MediationNetwork, std::string>> kDictionary = {
      {MediationNetwork::CrosspromoBackFill, "ZLK.Mediation.Adapters.Crosspromo.BackFillAdapter"},
      {MediationNetwork::CrosspromoFeatured, "ZLK.Mediation.Adapters.Crosspromo.FeaturedAdapter"},
      {MediationNetwork::Yandex, "ZLK.Mediation.Adapters.Yandex.YandexAdapter"},
      {MediationNetwork::AdMob, "ZLK.Mediation.Adapters.AdMob.AdMobAdapter"},
      {MediationNetwork::OrvelAds, "ZLK.Mediation.Adapters.OrvelAds.OrvelAdsAdapter"},
      {MediationNetwork::IronSource, "ZLK.Mediation.Adapters.IronSource.IronSourceAdapter"},
      {MediationNetwork::Kidoz, "ZLK.Mediation.Adapters.Kidoz.KidozAdapter"},
      {MediationNetwork::Vungle, "ZLK.Mediation.Adapters.Vungle.VungleAdapter"},
      {MediationNetwork::IronSourceMediation, "ZLK.Mediation.Adapters.IronSourceMediation.IronSourceMediationAdapter"},
  };
  return kDictionary;
}

const std::vector<AdaptersData::ZoneData>& AdaptersData::ZonesClassData() {
  static const std::vector<ZoneData> kRows = [] {
    struct Names {
      MediationNetwork network;
      const char* prefix;
      const char* banner;
      const char* interstitial;
      const char* rewarded;
    };
    // The names have to be spelled out, since they follow no single pattern: the back-fill
    // rewarded zone is BackFillRewardedZone, while the featured one is FeaturedRewardZone.
    const Names names[] = {
        {MediationNetwork::CrosspromoBackFill, "ZLK.Mediation.Adapters.Crosspromo.", "BackFillBannerZone",
         "BackFillInterstitialZone", "BackFillRewardedZone"},
        {MediationNetwork::CrosspromoFeatured, "ZLK.Mediation.Adapters.Crosspromo.", "FeaturedBannerZone",
         "FeaturedInterstitialZone", "FeaturedRewardZone"},
        {MediationNetwork::Yandex, "ZLK.Mediation.Adapters.Yandex.", "YandexBannerZone", "YandexInterstitialZone",
         "YandexRewardZone"},
        {MediationNetwork::AdMob, "ZLK.Mediation.Adapters.AdMob.", "AdMobBannerZone", "AdMobInterstitialZone",
         "AdMobRewardZone"},
        {MediationNetwork::OrvelAds, "ZLK.Mediation.Adapters.OrvelAds.", "OrvelAdsBannerZone",
         "OrvelAdsInterstitialZone", "OrvelAdsRewardZone"},
        {MediationNetwork::IronSource, "ZLK.Mediation.Adapters.IronSource.", "IronSourceBannerZone",
         "IronSourceInterstitialZone", "IronSourceRewardZone"},
        {MediationNetwork::Kidoz, "ZLK.Mediation.Adapters.Kidoz.", "KidozBannerZone", "KidozInterstitialZone",
         "KidozRewardZone"},
        {MediationNetwork::Vungle, "ZLK.Mediation.Adapters.Vungle.", "VungleBannerZone", "VungleInterstitialZone",
         "VungleRewardZone"},
        {MediationNetwork::IronSourceMediation, "ZLK.Mediation.Adapters.IronSourceMediation.",
         "IronSourceMediationBannerZone", "IronSourceMediationInterstitialZone", "IronSourceMediationRewardZone"},
    };
    std::vector<ZoneData> rows;
    for (const auto& n : names) {
      // For AdMob this gives ZLK.Mediation.Adapters.AdMob.AdMobBannerZone, the exact key its maker
      // must be registered under.
      rows.push_back({n.network, AdType::Banner, std::string(n.prefix) + n.banner});
      rows.push_back({n.network, AdType::Interstitial, std::string(n.prefix) + n.interstitial});
      rows.push_back({n.network, AdType::Rewarded, std::string(n.prefix) + n.rewarded});
    }
    return rows;
  }();
  return kRows;
}

const ZoneMaker* AdaptersData::GetZoneType(MediationNetwork network, AdType type) {
  for (const auto& row : ZonesClassData()) {
    if (row.Network != network || row.Type != type) continue;
    auto& zones = Table().zones;
    auto it = zones.find(row.ClassName);
    // The search ends at the first matching row, registered or not. The pointer leads into a
    // std::map, so registering other names later leaves it valid.
    return it == zones.end() ? nullptr : &it->second;
  }
  return nullptr;
}

const AdapterMaker* AdaptersData::GetAdapterType(const std::string& className) {
  auto& adapters = Table().adapters;
  auto it = adapters.find(className);
  return it == adapters.end() ? nullptr : &it->second;
}

void AdaptersData::RegisterAdapterClass(const std::string& className, AdapterMaker make) {
  // Registering a name again replaces its maker, so the last registration wins.
  Table().adapters[className] = std::move(make);
}
void AdaptersData::RegisterZoneClass(const std::string& className, ZoneMaker make) {
  Table().zones[className] = std::move(make);
}

std::string MediationUtils::GetZoneId(const Data::MediationZoneData& zoneData, AdType adType) {
  // Density 1 stands for 160 dots per inch, so a 320 dpi screen gives 2.0.
  return GetZoneId(zoneData, adType, static_cast<float>(engine::Screen::width()), engine::Screen::dpi() / 160.0f);
}

std::string MediationUtils::GetZoneId(const Data::MediationZoneData& zoneData, AdType adType, float screenWidth,
                                      float density) {
  // Checked before the density, so a bad density is logged only when it could have affected the
  // choice. An empty secondary id falls back to the default one.
  if (adType != AdType::Banner || zoneData.Network != MediationNetwork::Yandex || zoneData.SecondaryZoneId.empty())
    return zoneData.DefaultZoneId;
  // Written as a negation so that NaN is caught too; a test for density <= 0 would let it through.
  if (!(density > 0)) {
    engine::Log::Warning("mediation: the display density " + std::to_string(density) +
                         " is no density; the banner keeps its default size and zone id");
    return zoneData.DefaultZoneId;
  }
  // Strictly wider: 1600 pixels at density 2 are 800 and take the secondary id, while 1456 pixels
  // are exactly 728 and keep the default.
  return screenWidth / density > 728.0f ? zoneData.SecondaryZoneId : zoneData.DefaultZoneId;
}

}  // namespace ZLK::Mediation::Adapters

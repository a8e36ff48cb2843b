/*
 * Builds the mediation once and then keeps its ads cached. Initialize hooks the triggers: new
 * mediation data starts the build if the age is known, or else once it arrives, and a level load
 * starts it if data is already there. Init creates the adapters first, since a zone needs one,
 * then the per-type objects with their zones, and runs the first caching pass. After that Tick
 * starts the adapters, ticks the per-type objects and runs a new pass when the drawn delay is
 * over.
 */
#include "ads/MediationController.h"

#include <cctype>

#include "ads/MediationAdBehavior.h"
#include "app/age/COPPA.h"
#include "app/connectivity/IInternetConnection.h"
#include "app/content/IContentService.h"
#include "app/debug/IDebugService.h"
#include "app/random/Random.h"
#include "app/scenes/LevelChanger.h"
#include "content/ZlkDataHolder.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace ZLK::Mediation {
namespace {

constexpr const char* kTag = "DEBUG_ADS";

// False for an empty string as well as for one of whitespace. The cast is needed because isspace
// is undefined for a negative char.
bool NonBlank(const std::string& s) {
  for (char c : s)
    if (!std::isspace(static_cast<unsigned char>(c))) return true;
  return false;
}
template <typename R>
bool AppIdSet(const std::shared_ptr<R>& record) {
  return record && NonBlank(record->AppId);
}

// The short name of a class: what follows its last dot.
std::string ShortName(const std::string& className) {
  auto dot = className.rfind('.');
  return dot == std::string::npos ? className : className.substr(dot + 1);
}

}  // namespace

const std::map<AdType, MediationWaterfallSettings>& MediationSettings::WaterfallsSettings() {
  static const std::map<AdType, MediationWaterfallSettings> kSettings = {
      {AdType::Banner, {2, true}}, {AdType::Interstitial, {2, true}}, {AdType::Rewarded, {2, true}}};
  return kSettings;
}

bool MediationFactoryChecker::CheckAdapterStatus(const ZlkDataHolder& dataHolder, MediationNetwork network) {
  // Cross-promotion needs no app id, so it passes even when there is no mediation data.
  if (network == MediationNetwork::CrosspromoBackFill || network == MediationNetwork::CrosspromoFeatured) return true;
  const auto& media = dataHolder.MediationData;
  const Data::MediationAdaptersData* a = media ? media->AdaptersData.get() : nullptr;
  if (!a) return false;
  switch (network) {
    case MediationNetwork::AdMob: return AppIdSet(a->AdMobAdapterData);
    case MediationNetwork::OrvelAds: return AppIdSet(a->OrvelAdsAdapterData);
    case MediationNetwork::IronSource:
    // Both networks read the same record, so they pass or fail this check together.
    case MediationNetwork::IronSourceMediation: return AppIdSet(a->IronSourceAdapterData);
    case MediationNetwork::Vungle: return AppIdSet(a->VungleAdapterData);
    case MediationNetwork::Kidoz:
      return a->KidozAdapterData && NonBlank(a->KidozAdapterData->PublisherId) &&
             NonBlank(a->KidozAdapterData->SecurityToken);
    default: return false;
  }
}

bool MediationFactoryChecker::CheckZoneStatus(const Data::MediationZoneData* record) {
  if (!record) return false;
  switch (record->Network) {
    case MediationNetwork::CrosspromoBackFill:
    case MediationNetwork::CrosspromoFeatured:
    case MediationNetwork::Kidoz:
    case MediationNetwork::IronSourceMediation: return true;
    // A secondary id alone is not enough: the default one must be filled.
    default: return NonBlank(record->DefaultZoneId);
  }
}

MediationFactory::MediationFactory(Common::IDebugService* debugService, ZlkDataHolder* zlkDataHolder,
                                   Adapters::AdapterServices adapterServices)
    : _debugService(debugService), _zlkDataHolder(zlkDataHolder), _adapterServices(adapterServices) {}

void MediationFactory::CreateAdapters() {
  if (!_zlkDataHolder) return;
  const auto& appInfo = _zlkDataHolder->AppInfoData;
  // Missing app info or module statuses count as off, which leaves just the two cross-promotion
  // networks.
  const bool thirdParty =
      appInfo && appInfo->MediationModulesStatuses && appInfo->MediationModulesStatuses->ThirdPartyAds;
  for (const auto& [network, className] : Adapters::AdaptersData::AdaptersDictionary()) {
    if (!MediationFactoryChecker::CheckAdapterStatus(*_zlkDataHolder, network)) continue;
    const bool own = network == MediationNetwork::CrosspromoBackFill || network == MediationNetwork::CrosspromoFeatured;
    if (!own && !thirdParty) continue;
    const Adapters::AdapterMaker* make = Adapters::AdaptersData::GetAdapterType(className);
    // A network whose class is not registered is skipped without a log line, and CreateZones then
    // drops its zones.
    if (!make || !*make) continue;
    auto adapter = (*make)();
    if (!adapter) continue;
    adapter->Attach(_adapterServices);
    engine::Log::Info("mediation: adapter " + ShortName(className) + " created");
    // Keeps the creation order, which the map does not. The raw pointer stays valid after the move
    // below, because moving a unique_ptr leaves the object where it is. The dictionary lists each
    // network once, so within one run of this method no adapter is replaced while _order still
    // points to it.
    _order.push_back(adapter.get());
    _adaptersDictionary[network] = std::move(adapter);
  }
}

Adapters::AbstractMediationNetworkAdapter* MediationFactory::Adapter(MediationNetwork network) const {
  auto it = _adaptersDictionary.find(network);
  return it == _adaptersDictionary.end() ? nullptr : it->second.get();
}

std::vector<std::unique_ptr<IAdsZone>> MediationFactory::CreateZones(const Data::MediationAdTypeData& adTypeData) {
  std::vector<std::unique_ptr<IAdsZone>> zones;
  for (const auto& record : adTypeData.ZonesData) {
    if (!Adapter(record.Network) || !MediationFactoryChecker::CheckZoneStatus(&record)) continue;
    if (auto zone = CreateAdZone(record, adTypeData.AdType)) zones.push_back(std::move(zone));
  }
  return zones;
}

std::unique_ptr<IAdsZone> MediationFactory::CreateAdZone(const Data::MediationZoneData& record, AdType adType) {
  const Adapters::ZoneMaker* make = Adapters::AdaptersData::GetZoneType(record.Network, adType);
  auto* adapter = Adapter(record.Network);
  // CreateZones has already checked the adapter, so for its calls this catches an ad type with no
  // registered zone class.
  if (!make || !*make || !adapter) {
    ThrowNotImplementedException(record.Network, adType);
    return nullptr;
  }
  return (*make)(*adapter, record);
}

// Does not throw: it writes a red line to the debug log, and the caller goes on to return null.
void MediationFactory::ThrowNotImplementedException(MediationNetwork network, AdType adType) {
  if (_debugService)
    _debugService->Log(ValueName(network) + " not supported " + ValueName(adType) + " ad type!",
                       engine::Color(1, 0, 0));
}

std::vector<std::pair<std::string, std::string>> MediationFactory::GetAdaptersVersions() {
  engine::Log::Info("ZLK.Mediation.AbstractAdapterVersionHolder");
  engine::Log::Info("ZLK.Mediation.Adapters.OrvelAds.OrvelAdsAdapterVersionHolder");
  engine::Log::Info("ZLK.Mediation.Adapters.IronSource.IronSourceAdapterVersionHolder");
  engine::Log::Info("ZLK.Mediation.Adapters.AdMob.AdMobAdapterVersionHolder");
  const Adapters::OrvelAds::OrvelAdsAdapterVersionHolder orvel;
  const Adapters::IronSource::IronSourceAdapterVersionHolder ironSource;
  const Adapters::AdMob::AdMobAdapterVersionHolder adMob;
  return {{orvel.Name(), orvel.Version()}, {ironSource.Name(), ironSource.Version()}, {adMob.Name(), adMob.Version()}};
}

MediationController::MediationController(Services services)
    : _s(std::move(services)),
      _mediationFactory(_s.debugService, _s.zlkDataHolder,
                        Adapters::AdapterServices{_s.debugService, _s.askForConsent, _s.zlkDataHolder, this,
                                                  _s.mediationAdBehavior}) {
  // With no world the clock reads 0, so a pass due at 42 waits until there is one.
  if (!_s.gameTime) _s.gameTime = [] { return engine::World::Exists() ? engine::World::Get().clock().time() : 0.0; };
  if (!_s.monotonicTime) _s.monotonicTime = UnscaledGameTime;
  if (!_s.random) _s.random = [](float lo, float hi) { return Common::Random::Range(lo, hi); };
}

// The event handlers capture this, so they must be unhooked before the controller goes.
MediationController::~MediationController() { Dispose(); }

void MediationController::Initialize() {
  // A handle of 0 means not subscribed, so a second Initialize adds no second handler. Dispose
  // resets the handles, after which Initialize can subscribe again.
  if (_s.zlkDataHolder && !_dataHandle)
    _dataHandle = _s.zlkDataHolder->OnMediationDataUpdated.Add([this] { MediationDataUpdatedHandler(); });
  if (_s.levelChanger && !_startLoadHandle)
    _startLoadHandle = _s.levelChanger->OnStartLoad.Add([this](LevelId level) { StartLoadHandler(level); });
}

void MediationController::Dispose() {
  if (_dataHandle && _s.zlkDataHolder) _s.zlkDataHolder->OnMediationDataUpdated.Remove(_dataHandle);
  if (_startLoadHandle && _s.levelChanger) _s.levelChanger->OnStartLoad.Remove(_startLoadHandle);
  if (_ageHandle && _s.coppa) _s.coppa->OnAgeUpdate.Remove(_ageHandle);
  _dataHandle = _startLoadHandle = _ageHandle = 0;
}

void MediationController::MediationDataUpdatedHandler() {
  if (_s.coppa && _s.coppa->AgeExists()) return Init();
  // With the age unknown, waits for it once; further data updates find the handle set and add no
  // second wait.
  if (_s.coppa && !_ageHandle) _ageHandle = _s.coppa->OnAgeUpdate.Add([this] { CoppaAgeUpdateHandler(); });
}

void MediationController::CoppaAgeUpdateHandler() {
  // Unhooked before Init, so later age updates do not come back here.
  if (_ageHandle && _s.coppa) _s.coppa->OnAgeUpdate.Remove(_ageHandle);
  _ageHandle = 0;
  Init();
}

void MediationController::StartLoadHandler(LevelId) {
  if (_s.zlkDataHolder && _s.zlkDataHolder->MediationData) Init();
}

void MediationController::Init() {
  if (_initiated) return;
  // Set before anything is built, so the triggers can fire in any order and repeat, and the build
  // still runs once.
  _initiated = true;
  // Leaving here still counts as initiated: no adapters or zones are made, the loop stays off and
  // later triggers do not try again.
  if (_s.contentService && !_s.contentService->AdsEnabled() && MediationSettings::DisableCacheOnDisableAds) return;
  _mediationFactory.CreateAdapters();
  const auto& media = _s.zlkDataHolder->MediationData;
  // With no data the list is empty: no per-type objects are made, but the caching loop still
  // starts.
  for (const auto& adTypeData : media ? media->AdTypesData : std::vector<Data::MediationAdTypeData>{}) {
    // A type listed twice keeps its first list.
    switch (adTypeData.AdType) {
      case AdType::Banner:
        if (!_banner)
          _banner = std::make_unique<MediationBanner>(_s.debugService, *this, _mediationFactory.CreateZones(adTypeData),
                                                      Consts::BannerTimeout, _s.monotonicTime);
        break;
      case AdType::Interstitial:
        if (!_interstitial)
          _interstitial =
              std::make_unique<MediationInterstitial>(_s.debugService, *this, _mediationFactory.CreateZones(adTypeData),
                                                      Consts::InterstitialTimeout, _s.monotonicTime);
        break;
      case AdType::Rewarded:
        if (!_reward)
          _reward = std::make_unique<MediationReward>(_s.debugService, *this, _mediationFactory.CreateZones(adTypeData),
                                                      Consts::RewardTimeout, _s.monotonicTime);
        break;
      default: break;
    }
  }
  _loopRunning = true;
  CachePass();
}

void MediationController::CachePass() {
  if (_s.debugService) _s.debugService->Log(kTag, "Mediation: Caching ads");
  // When offline the loads are skipped, but the next pass is still scheduled below, so caching
  // resumes by itself.
  if (_waterfallState && _s.internetConnection && _s.internetConnection->IsInternetExists()) {
    // In this pass the ads setting holds back banners alone; interstitial and rewarded ads are
    // loaded whatever it says.
    if (_s.contentService && _s.contentService->AdsEnabled() && _banner) _banner->Load(false);
    if (_interstitial) _interstitial->Load(false);
    if (_reward) _reward->Load(false);
  }
  _cacheRepeateTime = _s.random(30.0f, 60.0f);
  // Counted from this pass: at game time 100 with a draw of 42, the next one is due at 142.
  _nextPassAt = _s.gameTime() + _cacheRepeateTime;
  OnCache.Invoke();
}

void MediationController::Tick() {
  // The adapters start at the first frame after they were made, after the first caching pass.
  if (_loopRunning && !_adaptersStarted) {
    _adaptersStarted = true;
    for (auto* adapter : _mediationFactory.Adapters()) adapter->Init();
  }
  if (_banner) _banner->Tick();
  if (_interstitial) _interstitial->Tick();
  if (_reward) _reward->Tick();
  // A stall longer than several delays gives one pass, not several, because CachePass sets the
  // next time from the current one.
  if (_loopRunning && _s.gameTime() >= _nextPassAt) CachePass();
}

}  // namespace ZLK::Mediation

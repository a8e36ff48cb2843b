/*
 * Drives the Orvel Ads SDK, whose calls are static and name an ad by placement id. Banner loads
 * pass their own success and failure callbacks and are serialised through the adapter's list of
 * started loads. Interstitial and rewarded zones share one base class, which registers a Listener
 * and turns matching SDK events into adapter reports. Both routes cross to the main thread before
 * they touch a zone.
 */
#include "ads/adapters/OrvelAdsAdapter.h"

#include <algorithm>
#include <cctype>

#include "ads/MediationController.h"
#include "app/consent/IAskForConsent.h"
#include "content/ZlkDataHolder.h"

namespace ZLK::Mediation::Adapters::OrvelAds {

// Sizes are compared first because std::equal reads as many characters from b as a has. The
// characters are taken as unsigned char, since tolower is undefined for negative values. "Video1"
// matches "video1", but "video" does not.
bool SamePlacement(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
           return std::tolower(x) == std::tolower(y);
         });
}

void OrvelAdsAdapter::Init() {
  AbstractMediationNetworkAdapter::Init();
  const auto* holder = _services.zlkDataHolder;
  const auto& media = holder ? holder->MediationData : nullptr;
  const auto* adapters = media ? media->AdaptersData.get() : nullptr;
  const auto* record = adapters ? adapters->OrvelAdsAdapterData.get() : nullptr;
  // Without an app id the SDK is left unstarted, and none of the settings below are sent.
  if (!record || record->AppId.empty()) return;
  sdk::OrvelAdsSdk::SetBannerPosition(GetBannerPosition(MediationSettings::kBannerPosition));
  // A missing consent service counts as no consent, so the SDK is told "False". Position and
  // consent are both set ahead of Initialize.
  const bool consent = _services.askForConsent && _services.askForConsent->ConsentResult();
  sdk::OrvelAdsSdk::SetMetaData("gdpr", "consent", consent ? "True" : "False");
  const bool testMode = _services.mediationController && _services.mediationController->IsTestMode();
  sdk::OrvelAdsSdk::Initialize(record->AppId, testMode, true);
}

// Works as a set: adding a zone twice keeps one entry, and removing an absent one does nothing.
// One false is therefore enough to free the slot, however many times true was passed.
void OrvelAdsAdapter::ChangeBannerLoadStatus(OrvelAdsBannerZone* zone, bool status) {
  auto it = std::find(_loadStartedBanners.begin(), _loadStartedBanners.end(), zone);
  if (status && it == _loadStartedBanners.end()) _loadStartedBanners.push_back(zone);
  if (!status && it != _loadStartedBanners.end()) _loadStartedBanners.erase(it);
}

sdk::BannerPosition OrvelAdsAdapter::GetBannerPosition(BannerPosition position) {
  return position == BannerPosition::Top ? sdk::BannerPosition::TopCenter : sdk::BannerPosition::BottomCenter;
}

OrvelAdsBannerZone::~OrvelAdsBannerZone() {
  // A zone destroyed during its load would otherwise leave a dangling pointer in the list, and
  // IsAnyBannerLoadStarted would stay true and block further banner loads.
  if (_adapter) _adapter->ChangeBannerLoadStatus(this, false);
}

void OrvelAdsBannerZone::Load() {
  // While a banner load of this network is unanswered, including this zone's own, the call leaves
  // without changing a flag or reporting anything.
  if (_adapter->IsAnyBannerLoadStarted()) return;
  _isLoaded = false;
  _isLoadingInProgress = true;
  _adapter->ChangeBannerLoadStatus(this, true);
  sdk::OrvelAdsSdk::BannerLoad(
      ZoneData().ZoneId,
      [this] {
        OnMainThread([this] {
          // The load has its answer: the next banner load of this network may start.
          _adapter->ChangeBannerLoadStatus(this, false);
          _isLoadingInProgress = false;
          _isLoaded = true;
          _adapter->Loaded(ZoneData(), AdType::Banner);
          Loaded();
        });
      },
      [this](const std::string& message) {
        OnMainThread([this, message] {
          // The slot is freed before the failure is reported, so a banner load started in reaction
          // to the report is not turned away.
          _adapter->ChangeBannerLoadStatus(this, false);
          _isLoaded = false;
          _isLoadingInProgress = false;
          _adapter->FailedLoad(ZoneData(), AdType::Banner, message);
          FailedLoaded();
          sdk::OrvelAdsSdk::BannerHide(true);
        });
      });
}

void OrvelAdsBannerZone::Show() {
  // No Showed for this network's banners.
  if (IsLoaded()) sdk::OrvelAdsSdk::BannerShow(ZoneData().ZoneId);
}

void OrvelAdsBannerZone::Hide() {
  sdk::OrvelAdsSdk::BannerHide(true);
  // The banner is gone; reading as loaded would offer a banner that can't come back.
  _isLoaded = false;
}

// Pausing passes false to BannerHide, where Hide passes true, and leaves _isLoaded as it is,
// because the same banner is to return through BannerShow.
void OrvelAdsBannerZone::Pause(bool status) {
  if (status) sdk::OrvelAdsSdk::BannerHide(false);
  else sdk::OrvelAdsSdk::BannerShow(ZoneData().ZoneId);
}

// What the SDK holds: it hears every placement on SDK threads and passes on only the zone's own.
class OrvelAdsFullScreenZone::Listener : public sdk::IListener {
 public:
  explicit Listener(OrvelAdsFullScreenZone& zone) : zone_(zone) {}
  void OnReady(const std::string& placementId) override {
    if (Own(placementId)) zone_.OnMainThread([z = &zone_] { z->OnReady(); });
  }
  void OnDidError(const std::string&) override {}
  void OnDidStart(const std::string& placementId) override {
    if (Own(placementId)) zone_.OnMainThread([z = &zone_] { z->OnDidStart(); });
  }
  void OnDidFinish(const std::string& placementId, sdk::ShowResult result) override {
    if (Own(placementId)) zone_.OnMainThread([z = &zone_, result] { z->OnDidFinish(result); });
  }

 private:
  bool Own(const std::string& placementId) const { return SamePlacement(placementId, zone_.ZoneData().ZoneId); }
  OrvelAdsFullScreenZone& zone_;
};

// The cast gives null for an adapter of another class, and the event handlers use _adapter
// unchecked, so this zone has to be built with an OrvelAdsAdapter. The listener is registered
// last, once the members its events rely on are set.
OrvelAdsFullScreenZone::OrvelAdsFullScreenZone(AbstractMediationNetworkAdapter& adapter,
                                               const Data::MediationZoneData& record, AdType type)
    : AbstractAdsZoneBase(adapter, record, type),
      _adapter(dynamic_cast<OrvelAdsAdapter*>(&adapter)),
      _type(type),
      _listener(std::make_shared<Listener>(*this)) {
  sdk::OrvelAdsSdk::AddListener(_listener);
}

OrvelAdsFullScreenZone::~OrvelAdsFullScreenZone() = default;

bool OrvelAdsFullScreenZone::IsLoaded() const { return sdk::OrvelAdsSdk::IsReady(ZoneData().ZoneId); }

void OrvelAdsFullScreenZone::Load() { sdk::OrvelAdsSdk::Load(ZoneData().ZoneId, ValueName(_type)); }

void OrvelAdsFullScreenZone::ShowIfReady() {
  if (IsLoaded()) sdk::OrvelAdsSdk::Show(ZoneData().ZoneId, ValueName(_type));
}

// The adapter gets the network event first, then the zone's own Loaded runs; the banner's success
// callback keeps the same order.
void OrvelAdsFullScreenZone::OnReady() {
  _adapter->Loaded(ZoneData(), _type);
  Loaded();
}

void OrvelAdsFullScreenZone::OnDidStart() { _adapter->Showed(ZoneData(), _type); }

// A reward needs both a rewarded zone and a Finished result, and it is reported ahead of the
// close. A rewarded ad with another result, or an interstitial, reports just Closed.
void OrvelAdsFullScreenZone::OnDidFinish(sdk::ShowResult result) {
  if (_type == AdType::Rewarded && result == sdk::ShowResult::Finished) _adapter->RewardReceived(ZoneData(), "");
  _adapter->Closed(ZoneData(), _type);
}

}  // namespace ZLK::Mediation::Adapters::OrvelAds

/*
 * Gives the cross-promotion code null-tolerant access to its shared services. The lookups answer
 * with an empty string, null or false when a pointer is unset, and the analytics calls then do
 * nothing. Opening a link is stricter: the address is checked first, then both the gate and the
 * opener must be there, and only then is the gate asked. The link itself opens later, inside the
 * gate's callback.
 */
#include "content/crosspromo/CrosspromoServices.h"

#include "analytics/events/BaseEventsSender.h"
#include "analytics/events/EventsGroups.h"
#include "app/localization/ILocalizationController.h"
#include "app/parental/IParentalControl.h"
#include "content/ZlkDataHolder.h"
#include "content/crosspromo/CrosspromoMedia.h"
#include "engine/core/Log.h"
#include "engine/platform/IUrlOpener.h"

namespace ZLK::Crosspromo {

using Mediation::MediationNetwork;

std::string CrosspromoServices::CurrentRawLanguageCode() const {
  return localizationController ? localizationController->CurrentRawLanguageCode() : std::string();
}

// The pointer is read afresh on each call, so views bound later are found; the mutable flag only
// limits the warning to one.
AdsView::ICrosspromoAdsViewController* CrosspromoServices::Views() const {
  if (!adsViewController && !_viewsMissingLogged) {
    _viewsMissingLogged = true;
    engine::Log::Warning("Crosspromo: no cross-promotion views are bound; no cross-promotion ad or gift card shows");
  }
  return adsViewController;
}

// The slot order here, banner 0, interstitial 1, rewarded 2, must match whoever fills
// `presenters`. A slot not yet filled gives null, as an unlisted type does.
AbstractCrosspromoAdType* CrosspromoServices::Presenter(Advertisment::AdType type) const {
  switch (type) {
    case Advertisment::AdType::Banner: return presenters[0];
    case Advertisment::AdType::Interstitial: return presenters[1];
    case Advertisment::AdType::Rewarded: return presenters[2];
    default: return nullptr;
  }
}

// False both for a switch that is off and for a record that has not arrived, and for networks
// other than the two named here.
bool CrosspromoServices::OwnSwitch(MediationNetwork network) const {
  if (!zlkDataHolder || !zlkDataHolder->AppInfoData || !zlkDataHolder->AppInfoData->MediationModulesStatuses)
    return false;
  const auto& s = *zlkDataHolder->AppInfoData->MediationModulesStatuses;
  return network == MediationNetwork::CrosspromoBackFill   ? s.CrosspromoBackFill
         : network == MediationNetwork::CrosspromoFeatured ? s.CrosspromoFeatured
                                                           : false;
}

namespace {
Analytics::CtrZlkEventsGroup* Group(Analytics::BaseEventsSender* events) {
  return events ? events->ZlkEventsGroup() : nullptr;
}
}  // namespace

void CrosspromoServices::LogShowAd(const std::string& type) const {
  if (auto* g = Group(baseEvents)) g->ShowAd(type);
}
void CrosspromoServices::LogClickAd(const std::string& type) const {
  if (auto* g = Group(baseEvents)) g->ClickAd(type);
}
void CrosspromoServices::LogShowIcon(const std::string& type) const {
  if (auto* g = Group(baseEvents)) g->ShowIcon(type);
}
void CrosspromoServices::LogClickIcon(const std::string& type) const {
  if (auto* g = Group(baseEvents)) g->ClickIcon(type);
}

// True means the gate was asked, not that the link opened.
bool CrosspromoServices::OpenThroughGate(const std::string& url, ParentalControl::ParentalControlShowMode mode,
                                         std::function<void()> opened) const {
  if (!IsAllowedPromotedUrl(url)) {
    engine::Log::Warning("Crosspromo: the link '" + url + "' is no https or market address; it is not opened");
    return false;
  }
  if (!parentalControl || !urlOpener) {
    engine::Log::Error("Crosspromo: no parental gate or URL opener is bound; '" + url + "' is not opened");
    return false;
  }
  // Copied to a local so that the callback does not capture `this`.
  engine::IUrlOpener* opener = urlOpener;
  parentalControl->ControlTransition(
      [opener, url, opened = std::move(opened)] {
        // `opened` runs only if the opener reports success.
        if (opener->Open(url) && opened) opened();
      },
      mode);
  return true;
}

}  // namespace ZLK::Crosspromo

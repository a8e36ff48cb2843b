/*
 * Takes a press to the channel address in steps, each handed as a callback to the one before: the
 * parental gate, the connectivity check, then Open, which looks up the address, tests it and
 * passes it to the URL opener. The address is read only in that last step, so the language and app
 * info of that moment decide. A missing service or address on the way ends in a logged warning
 * with nothing opened. The callbacks hold a bare pointer to the controller, so it must outlive a
 * pending question or check.
 */
#include "content/social/YoutubeController.h"

#include <algorithm>

#include "app/connectivity/IInternetConnection.h"
#include "app/localization/ILocalizationController.h"
#include "app/parental/IParentalControl.h"
#include "app/parental/ParentalControlSettings.h"
#include "content/ZlkDataHolder.h"
#include "content/crosspromo/CrosspromoMedia.h"
#include "engine/core/Log.h"
#include "engine/platform/IUrlOpener.h"

namespace ZLK::Social::Youtube {

// A service the container lacks stays null and construction still succeeds; each use tests its own
// pointer.
YoutubeController::YoutubeController(engine::di::Container& c)
    : YoutubeController(c.TryResolve<Common::Connectivity::IInternetConnection>(),
                        c.TryResolve<Localization::ILocalizationController>(), c.TryResolve<ZlkDataHolder>(),
                        c.TryResolve<::ParentalControl::IParentalControl>(), c.TryResolve<engine::IUrlOpener>()) {}

YoutubeController::YoutubeController(Common::Connectivity::IInternetConnection* internetConnection,
                                     Localization::ILocalizationController* localizationController,
                                     ZlkDataHolder* zlkDataHolder, ::ParentalControl::IParentalControl* parentalControl,
                                     engine::IUrlOpener* urlOpener)
    : _internetConnection(internetConnection),
      _localizationController(localizationController),
      _zlkDataHolder(zlkDataHolder),
      _parentalControl(parentalControl),
      _urlOpener(urlOpener) {}

void YoutubeController::TransitionToChannel() {
  if (!_parentalControl) {
    // Nothing leaves the app unguarded.
    engine::Log::Warning("channel link: no parental gate; the channel is not opened");
    return;
  }
  _parentalControl->ControlTransition(
      [this] {
        // This is tested only after the gate has let the action run, so a missing connectivity
        // service shows up after the question, not before it.
        if (!_internetConnection) {
          engine::Log::Warning("channel link: no connectivity service; the channel is not opened");
          return;
        }
        _internetConnection->CheckConnection([this] { Open(); }, nullptr, LostInternetMessage::transition);
      },
      ::ParentalControl::ParentalControlSettings::AppParentalControlShowMode);
}

std::string YoutubeController::GetChannelUrl() const {
  if (!_zlkDataHolder || !_zlkDataHolder->AppInfoData) return "";
  const auto& info = *_zlkDataHolder->AppInfoData;
  std::string language = _localizationController ? _localizationController->CurrentRawLanguageCode() : "";
  if (info.AppLocalizationData) {
    const auto& list = info.AppLocalizationData->List;
    // The code must match exactly, and only the first match counts. If the entry for "de" has an
    // empty address, the common address is used, even when a later "de" entry has one.
    auto it = std::find_if(list.begin(), list.end(),
                           [&](const Data::AppLocalization& l) { return l.LanguageCode == language; });
    if (it != list.end() && !it->YouTubeUrl.empty()) return it->YouTubeUrl;
  }
  return info.CommonInfo ? info.CommonInfo->YouTubeUrl : "";
}

bool YoutubeController::IsSafeUrl(const std::string& url) { return ZLK::Crosspromo::IsAllowedPromotedUrl(url); }

void YoutubeController::Open() {
  std::string url = GetChannelUrl();
  if (url.empty()) {
    engine::Log::Warning("channel link: the app's info has no channel address; nothing opened");
    return;
  }
  // The address comes from loaded data, so it is tested right before it leaves the app.
  if (!IsSafeUrl(url)) {
    engine::Log::Warning("channel link: refused '" + url + "': only https and market addresses open");
    return;
  }
  if (!_urlOpener) {
    engine::Log::Warning("channel link: no URL opener; nothing opened");
    return;
  }
  _urlOpener->Open(url);
}

}  // namespace ZLK::Social::Youtube

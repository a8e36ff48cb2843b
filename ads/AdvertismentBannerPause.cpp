/*
 * Keeps a list of holders and tells the ad provider whether it is empty. Popup events and
 * full-screen cross-promotion events are turned into Pause and Resume calls, with the popup
 * manager's or provider's own address as the holder; outside callers use the same two methods with
 * theirs.
 */
#include "ads/AdvertismentBannerPause.h"

#include <algorithm>

#include "ui/popups/PopupManager.h"

using Advertisment::AdType;

AdvertismentBannerPause::AdvertismentBannerPause(PopupManager* popupManager,
                                                 Advertisment::IAdBehavior* masterAdBehavior,
                                                 std::vector<PopupId> autoHidePopups)
    : _popupManager(popupManager), _masterAdBehavior(masterAdBehavior), _autoHidePopups(std::move(autoHidePopups)) {
  if (_popupManager) {
    _popupShow.Subscribe(_popupManager->OnPopupShow, [this](PopupId id) { PopupShowHandler(id); });
    _popupHide.Subscribe(_popupManager->OnPopupHide, [this](PopupId id) { PopupHideHandler(id); });
    // A close counts like a hide, as either may change which popup is on top.
    _popupClose.Subscribe(_popupManager->OnPopupClose, [this](PopupId id) { PopupHideHandler(id); });
  }
  if (_masterAdBehavior) {
    // Checked on the raising thread before anything is touched: SDK ads never carry the mark.
    _showed.Subscribe(_masterAdBehavior->OnShowed, [this](std::string id, AdType type, std::string) {
      if (FullScreenCrosspromo(id, type)) Pause(_masterAdBehavior);
    });
    _closed.Subscribe(_masterAdBehavior->OnClosed, [this](std::string id, AdType type) {
      if (FullScreenCrosspromo(id, type)) Resume(_masterAdBehavior);
    });
  }
}

bool AdvertismentBannerPause::FullScreenCrosspromo(const std::string& id, AdType type) {
  // The match is case-sensitive and may sit anywhere in the id. Banners are left out, so a
  // cross-promotion banner does not pause itself.
  return (type == AdType::Interstitial || type == AdType::Rewarded) && id.find(kCrosspromoMark) != std::string::npos;
}

// The pointer serves as an identity and is never dereferenced. A repeated Pause adds no second
// entry, so one Resume releases the holder.
void AdvertismentBannerPause::Pause(const void* lockObject) {
  if (std::find(_lockObjects.begin(), _lockObjects.end(), lockObject) == _lockObjects.end())
    _lockObjects.push_back(lockObject);
  Refresh();
}

void AdvertismentBannerPause::Resume(const void* lockObject) {
  auto it = std::find(_lockObjects.begin(), _lockObjects.end(), lockObject);
  if (it == _lockObjects.end()) return;
  _lockObjects.erase(it);
  Refresh();
}

void AdvertismentBannerPause::Refresh() {
  // With two holders, releasing one still sends true; false goes out when the last has gone.
  if (_masterAdBehavior) _masterAdBehavior->SetBannerPause(Paused());
}

bool AdvertismentBannerPause::Listed(PopupId popupId) const {
  return std::find(_autoHidePopups.begin(), _autoHidePopups.end(), popupId) != _autoHidePopups.end();
}

void AdvertismentBannerPause::PopupShowHandler(PopupId popupId) {
  if (Listed(popupId)) Pause(_popupManager);
}

void AdvertismentBannerPause::PopupHideHandler(PopupId) {
  if (!_popupManager) return;
  // Judges by what is left open, not by the popup that went away: a listed popup still on top
  // keeps the hold. LastPopupId is read only when some popup is open.
  if (!_popupManager->IsAnyPopupsOpened() || !Listed(_popupManager->LastPopupId())) Resume(_popupManager);
}

/*
 * Turns requests by ad type into calls on the controller's banner, interstitial and rewarded
 * objects. Those objects can be missing, before initialisation or for a type the data does not
 * list; a request then does nothing, or reads as unavailable.
 */
#include "ads/MediationAdBehavior.h"

#include "ads/MediationController.h"

namespace ZLK::Mediation {

bool MediationAdBehavior::IsAvailable(AdType type) const {
  if (!_mediationController) return false;
  switch (type) {
    case AdType::Banner: return _mediationController->Banner() && _mediationController->Banner()->IsAvailable();
    case AdType::Interstitial:
      return _mediationController->Interstitial() && _mediationController->Interstitial()->IsAvailable();
    case AdType::Rewarded: return _mediationController->Reward() && _mediationController->Reward()->IsAvailable();
    default: return false;
  }
}

void MediationAdBehavior::Show(AdType type, const std::string& tag) {
  if (!_mediationController) return;
  if (type == AdType::Rewarded) {
    if (auto* reward = _mediationController->Reward()) {
      // Stored before the show, because the showed and reward events read this tag: an event
      // raised during Show would otherwise carry the previous request's tag.
      SetAdTag(tag);
      reward->Show(tag);
    }
  } else if (type == AdType::Interstitial) {
    if (auto* interstitial = _mediationController->Interstitial()) {
      SetAdTag(tag);
      interstitial->Show(tag);
    }
  } else if (type == AdType::Banner) {
    if (auto* banner = _mediationController->Banner()) banner->Show();
  }
}

void MediationAdBehavior::Hide(AdType type) {
  if (type != AdType::Banner || !_mediationController) return;
  if (auto* banner = _mediationController->Banner()) banner->Hide();
}

void MediationAdBehavior::SetBannerPause(bool status) {
  if (!_mediationController) return;
  if (auto* banner = _mediationController->Banner()) banner->Pause(status);
}

}  // namespace ZLK::Mediation

// The ads bindings: the app-level facade with the consent provider, and the mediation (its ad
// behaviour, bound as the provider, and its controller).
#pragma once
#include "engine/di/Container.h"

namespace Advertisment::AdvertismentInstaller {
// The facade, under its own type, its lifecycle passes and IAdvertismentEvents (the analytics
// counters listen there), eager; the banner rotation (its banner pause also as
// IAdvertismentBannerPause, for the big cross-promotion icon) and the sound switch, eager; and
// IAskForConsent to the consent provider `Consent`.
template <typename Consent>
void Install(engine::di::Container& c);
void InstallFacade(engine::di::Container& c);
void InstallBannerAndSound(engine::di::Container& c);
}  // namespace Advertisment::AdvertismentInstaller

namespace ZLK::Mediation::MediationInstaller {
// The ad behaviour as IAdBehavior and the controller, both eager, then the manual loader and the
// script's show-ad requests. The controller waits for the content framework's data holder; with
// none bound it logs once and never starts.
void Install(engine::di::Container& c);
}  // namespace ZLK::Mediation::MediationInstaller

#include "app/consent/IAskForConsent.h"

template <typename Consent>
void Advertisment::AdvertismentInstaller::Install(engine::di::Container& c) {
  InstallFacade(c);
  InstallBannerAndSound(c);
  c.BindAs<Consent, IAskForConsent>();
}

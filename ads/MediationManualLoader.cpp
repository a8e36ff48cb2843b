/*
 * Keeps one flag across a rewarded show: the show clears it, a reward sets it and the close reads
 * it, so the reward has to be reported before the close to count. The load after a close and the
 * one asked for by type both end in Load(true), which starts the waterfall even where automatic
 * caching is off.
 */
#include "ads/MediationManualLoader.h"

#include "ads/AdvertismentController.h"

namespace ZLK::Mediation {

// The settings are held by reference, not copied, so a map passed in has to outlive this object.
MediationManualLoader::MediationManualLoader(MediationController* mediationController,
                                             AdvertismentController* advertismentController, const Settings* settings)
    : _mediationController(mediationController),
      _advertismentController(advertismentController),
      _settings(settings ? *settings : MediationSettings::WaterfallsSettings()) {}

void MediationManualLoader::Initialize() {
  if (!_advertismentController) return;
  _showed.Subscribe(_advertismentController->OnShowed, [this](std::string, AdType type, std::string) {
    if (type == AdType::Rewarded) _rewardReceived = false;
  });
  _rewardRecieved.Subscribe(_advertismentController->OnRewardRecieved,
                            [this](std::string, std::string) { _rewardReceived = true; });
  _closed.Subscribe(_advertismentController->OnClosed, [this](std::string, AdType type) { ClosedHandler(type); });
}

void MediationManualLoader::ClosedHandler(AdType type) {
  if (type != AdType::Rewarded) return;
  // A type with no entry counts as automatically cached, so its close loads nothing here.
  auto it = _settings.find(AdType::Rewarded);
  const bool autoCache = it == _settings.end() || it->second.AutoCacheEnabled;
  if (autoCache || _rewardReceived || !_mediationController) return;
  if (auto* reward = _mediationController->Reward()) reward->Load(true);
}

void MediationManualLoader::Load(AdType type) {
  if (!_mediationController) return;
  AbstractMediationAds* ads = nullptr;
  switch (type) {
    case AdType::Banner: ads = _mediationController->Banner(); break;
    case AdType::Interstitial: ads = _mediationController->Interstitial(); break;
    case AdType::Rewarded: ads = _mediationController->Reward(); break;
    default: break;
  }
  if (ads) ads->Load(true);
}

}  // namespace ZLK::Mediation

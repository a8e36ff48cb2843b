/*
 * Runs a timer that re-shows the banner, and stops it when ads are switched off. Show arms the
 * rotation, SetRotationState turns it on or off, and Tick counts time and asks the provider to
 * show or hide the banner. The content service's unlock and ads-disabled events lead to
 * HideBanners, and the provider's start event turns an armed rotation on.
 */
#include "ads/AdvertismentBannerController.h"

#include "app/content/IContentService.h"
#include "app/debug/IDebugService.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/core/World.h"

namespace Advertisment::Additional {
namespace {
constexpr const char* kTag = "DEBUG_ADS";
const engine::Color kRed{1, 0, 0};
}  // namespace

AdvertismentBannerController::AdvertismentBannerController(Common::IDebugService* debugService,
                                                           Common::ContentService::IContentService* contentService,
                                                           IAdBehavior* masterAdBehavior, PopupManager* popupManager,
                                                           DeltaTime deltaTime)
    : _debugService(debugService),
      _contentService(contentService),
      _masterAdBehavior(masterAdBehavior),
      _popupManager(popupManager),
      _deltaTime(deltaTime ? std::move(deltaTime) : DeltaTime([] {
        // Without a world the step is zero, so the timer holds its value.
        return engine::World::Exists() ? engine::World::Get().clock().deltaTime() : 0.0f;
      })) {}

AdvertismentBannerController::~AdvertismentBannerController() { Dispose(); }

void AdvertismentBannerController::Say(const std::string& line, bool red) {
  if (!_debugService) return;
  if (red) _debugService->Log(kTag, line, kRed);
  else _debugService->Log(kTag, line);
}

// Created once and never replaced, so references handed out earlier stay valid for the
// controller's lifetime.
AdvertismentBannerPause& AdvertismentBannerController::BannerPause() {
  if (!_bannerPause) _bannerPause = std::make_unique<AdvertismentBannerPause>(_popupManager, _masterAdBehavior);
  return *_bannerPause;
}

void AdvertismentBannerController::Initialize() {
  Say("AdvertismentBannerController start initialize", false);
  if (_contentService) {
    _unlockAll.Subscribe(_contentService->OnUnlockAll, [this] { HideBanners(); });
    _adsDisabled.Subscribe(_contentService->OnAdsDisabled, [this] { HideBanners(); });
  }
  if (_masterAdBehavior) {
    // A provider may announce its start on an SDK thread; the rotation state is the main thread's.
    _advertismentInit.Subscribe(_masterAdBehavior->OnAdvertismentInit, [this](std::string id) {
      auto& dispatcher = engine::MainThreadDispatcher::Instance();
      if (dispatcher.IsMainThread()) return AdvertismentInitHandler(id);
      dispatcher.Post([this, alive = std::weak_ptr<int>(_alive), id] {
        // The weak token expires with the controller, so a call still queued when it is destroyed
        // does nothing.
        if (alive.lock()) AdvertismentInitHandler(id);
      });
    });
  }
  // Makes the pause exist even if nobody asked for it, so that it hears popup and ad events from
  // here on.
  BannerPause();
}

void AdvertismentBannerController::Dispose() {
  _unlockAll.Unsubscribe();
  _adsDisabled.Unsubscribe();
  _advertismentInit.Unsubscribe();
}

void AdvertismentBannerController::AdvertismentInitHandler(const std::string&) { SetRotationState(true); }

// Shows nothing itself; the next unpaused Tick does. A refused call leaves _initiated false, so a
// later call can still arm the rotation.
void AdvertismentBannerController::Show() {
  if (!_contentService || _contentService->BuildType() == ::BuildType::Premium || !_contentService->AdsEnabled() ||
      _contentService->IsUnlockAll() || _initiated)
    return;
  Say("Banner show", true);
  _initiated = true;
  SetRotationState(true);
}

void AdvertismentBannerController::SetRotationState(bool state) {
  // Until Show has armed the rotation, a provider's start event changes nothing.
  if (!_initiated) return;
  _rotationEnabled = state;
  Say(state ? "Banner rotation statred" : "Banner rotation stoped", true);
}

void AdvertismentBannerController::HideBanners() {
  Say("Banner hide", true);
  if (_masterAdBehavior) _masterAdBehavior->Hide(AdType::Banner);
  // Without this the rotation would bring the banner back at a later tick.
  SetRotationState(false);
}

void AdvertismentBannerController::Tick() {
  // A pause also freezes the timer, since the return comes before time is added.
  if (!_rotationEnabled || (_bannerPause && _bannerPause->Paused())) return;
  _timer += _deltaTime();
  // The timer starts at 33, so the first running tick already gets through. After the reset to 0,
  // ticks of 0.5 s need 66 steps to reach 33 again. Any overshoot is dropped, and an unavailable
  // banner waits a whole new period.
  if (_timer < BannerRotationTime) return;
  _timer = 0;
  if (!_masterAdBehavior) return;
  if (_masterAdBehavior->IsAvailable(AdType::Banner)) _masterAdBehavior->Show(AdType::Banner, "");
  else _masterAdBehavior->Hide(AdType::Banner);
}

}  // namespace Advertisment::Additional

/*
 * Turns facade events into a global mute. A full-screen show sets the listener volume to zero, a
 * close sets it back, and two recovery paths, a failed show and the app's resume, go through
 * RestoreIfMuted. The _muted flag links these paths by recording what was set last.
 */
#include "ads/AdvertismentSoundSwitcher.h"

#include "ads/AdvertismentController.h"
#include "app/debug/IDebugService.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/World.h"

namespace Advertisment::Additional {
namespace {
constexpr const char* kTag = "DEBUG_ADS";
}  // namespace

AdvertismentSoundSwitcher::AdvertismentSoundSwitcher(Common::IDebugService* debugService,
                                                     AdvertismentController* advertismentController)
    : _debugService(debugService), _advertismentController(advertismentController) {}

AdvertismentSoundSwitcher::~AdvertismentSoundSwitcher() { Dispose(); }

void AdvertismentSoundSwitcher::Initialize() {
  if (_advertismentController) {
    _closed.Subscribe(_advertismentController->OnClosed, [this](std::string, AdType type) {
      if (type != AdType::Banner) SetGameSound(true);
    });
    _showed.Subscribe(_advertismentController->OnShowed, [this](std::string, AdType type, std::string) {
      if (type != AdType::Banner) SetGameSound(false);
    });
    // No close follows a show that failed.
    _failedShowed.Subscribe(_advertismentController->OnFailedShowed, [this](std::string, AdType type) {
      if (type != AdType::Banner) RestoreIfMuted();
    });
  }
  // The app comes back only once the ad over it has gone, whether or not its close was reported.
  if (engine::World::Exists())
    _applicationPause.Subscribe(engine::World::Get().OnApplicationPause, [this](bool paused) {
      // Only the resume matters; entering a pause leaves the volume as it is.
      if (!paused) RestoreIfMuted();
    });
}

void AdvertismentSoundSwitcher::Dispose() {
  _closed.Unsubscribe();
  _showed.Unsubscribe();
  _failedShowed.Unsubscribe();
  _applicationPause.Unsubscribe();
}

// The check keeps an ordinary resume, with no ad involved, from touching the volume or writing a
// log line.
void AdvertismentSoundSwitcher::RestoreIfMuted() {
  if (_muted) SetGameSound(true);
}

void AdvertismentSoundSwitcher::SetGameSound(bool isEnabled) {
  if (_debugService)
    _debugService->Log(kTag, std::string("AdvertismentSoundSwitcher SetGameSound = ") + (isEnabled ? "True" : "False"));
  _muted = !isEnabled;
  // Sound comes back at full volume, 1.0; no earlier level is remembered.
  engine::AudioListener::SetVolume(isEnabled ? 1.0f : 0.0f);
}

}  // namespace Advertisment::Additional

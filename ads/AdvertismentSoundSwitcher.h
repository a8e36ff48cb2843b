// Silences the whole game while a full-screen ad is shown, through the engine's global listener
// volume: off at the ad's show, on again at its close. A show that fails, or never reports its
// close, must not leave the game silent: a failed full-screen show and the app's return from a
// pause bring the sound back too. Banners never change it. Runs on the main thread.
#pragma once
#include <string>

#include "ads/IAdBehavior.h"
#include "app/sound/EventSubscription.h"
#include "engine/di/Interfaces.h"

class AdvertismentController;
namespace Common {
class IDebugService;
}

namespace Advertisment::Additional {

class AdvertismentSoundSwitcher : public engine::di::IInitializable, public engine::di::IDisposable {
 public:
  AdvertismentSoundSwitcher(Common::IDebugService* debugService, AdvertismentController* advertismentController);
  ~AdvertismentSoundSwitcher() override;

  void Initialize() override;
  void Dispose() override;

  void SetGameSound(bool isEnabled);
  bool Muted() const { return _muted; }

 private:
  void RestoreIfMuted();

  Common::IDebugService* _debugService;
  AdvertismentController* _advertismentController;
  bool _muted = false;
  Common::Sounds::EventSubscription<std::string, AdType, std::string> _showed;
  Common::Sounds::EventSubscription<std::string, AdType> _closed, _failedShowed;
  Common::Sounds::EventSubscription<bool> _applicationPause;
};

}  // namespace Advertisment::Additional

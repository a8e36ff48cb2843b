// Refreshes the bottom banner every 33 s of game time while its rotation runs, and holds the banner
// pause. The rotation runs only once it was armed (Show), which nothing in this app does; the test
// screen shows banners by hand and reads the timer.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "ads/AdvertismentBannerPause.h"
#include "ads/IAdBehavior.h"
#include "engine/di/Interfaces.h"

namespace Common {
class IDebugService;
}
namespace Common::ContentService {
class IContentService;
}

namespace Advertisment::Additional {

class AdvertismentBannerController : public engine::di::IInitializable,
                                     public engine::di::IDisposable,
                                     public engine::di::ITickable {
 public:
  static constexpr float BannerRotationTime = 33.0f;
  // The frame's scaled game time, in seconds.
  using DeltaTime = std::function<float()>;

  AdvertismentBannerController(Common::IDebugService* debugService,
                               Common::ContentService::IContentService* contentService, IAdBehavior* masterAdBehavior,
                               PopupManager* popupManager, DeltaTime deltaTime = {});
  ~AdvertismentBannerController() override;

  void Initialize() override;
  void Dispose() override;
  void Tick() override;

  void AdvertismentInitHandler(const std::string& adBehaviorId);
  // Arms the rotation once, when this build may show ads at all.
  void Show();
  void SetRotationState(bool state);
  void HideBanners();

  bool RotationEnabled() const { return _rotationEnabled; }
  float Timer() const { return _timer; }
  bool Initiated() const { return _initiated; }
  // Made by Initialize, or earlier by whoever asks for it first (it is bound for the big icon).
  AdvertismentBannerPause& BannerPause();

 private:
  void Say(const std::string& line, bool red);

  Common::IDebugService* _debugService;
  Common::ContentService::IContentService* _contentService;
  IAdBehavior* _masterAdBehavior;
  PopupManager* _popupManager;
  DeltaTime _deltaTime;
  bool _initiated = false;
  bool _rotationEnabled = false;
  float _timer = BannerRotationTime;
  std::unique_ptr<AdvertismentBannerPause> _bannerPause;
  Common::Sounds::EventSubscription<> _unlockAll, _adsDisabled;
  Common::Sounds::EventSubscription<std::string> _advertismentInit;
  std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace Advertisment::Additional

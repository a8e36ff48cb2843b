// Starts a type's waterfall by hand. It watches rewarded shows: when a rewarded ad closes without
// its reward and rewarded ads are not cached by the caching loop, it loads the next one at once.
// With every type cached automatically (MediationSettings) that never acts. Main thread only.
#pragma once
#include <map>
#include <string>

#include "ads/MediationController.h"
#include "app/sound/EventSubscription.h"
#include "engine/di/Interfaces.h"

class AdvertismentController;

namespace ZLK::Mediation {

class MediationManualLoader : public engine::di::IInitializable {
 public:
  using Settings = std::map<AdType, MediationWaterfallSettings>;

  // `settings`: the waterfalls' settings, MediationSettings's unless a test gives its own.
  MediationManualLoader(MediationController* mediationController, AdvertismentController* advertismentController,
                        const Settings* settings = nullptr);

  void Initialize() override;
  void Load(AdType type);
  bool RewardReceived() const { return _rewardReceived; }

 private:
  void ClosedHandler(AdType type);

  MediationController* _mediationController;
  AdvertismentController* _advertismentController;
  const Settings& _settings;
  bool _rewardReceived = false;
  Common::Sounds::EventSubscription<std::string, AdType, std::string> _showed;
  Common::Sounds::EventSubscription<std::string, std::string> _rewardRecieved;
  Common::Sounds::EventSubscription<std::string, AdType> _closed;
};

}  // namespace ZLK::Mediation

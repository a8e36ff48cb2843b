// The mediation as an ad provider: requests go to the per-type objects of the controller, events
// come from the network adapters. The caller's tag of a full-screen show request is carried to the
// events that report that show. Raisers run on whatever thread the SDK called back on; the tag is
// written on the main thread and read there, so it is kept behind a lock of its own.
#pragma once
#include <mutex>

#include "ads/IAdBehavior.h"

namespace ZLK::Mediation {

using Advertisment::AdType;
class MediationController;

class MediationAdBehavior : public Advertisment::IAdBehavior {
 public:
  explicit MediationAdBehavior(MediationController* controller = nullptr) : _mediationController(controller) {}
  void SetController(MediationController* controller) { _mediationController = controller; }

  bool Initiated() const override { return false; }
  void Init() override {}
  bool IsAvailable(AdType type) const override;
  void Show(AdType type, const std::string& tag) override;
  void Hide(AdType type) override;
  void SetBannerPause(bool status) override;

  void Loaded(const std::string& id, AdType type) { OnLoaded.Invoke(id, type); }
  void FailedLoad(const std::string& id, AdType type, const std::string& error) {
    OnFailedLoad.Invoke(id, type, error);
  }
  void Closed(const std::string& id, AdType type) { OnClosed.Invoke(id, type); }
  void Finished(const std::string& id, AdType type) { OnFinished.Invoke(id, type); }
  void Showed(const std::string& id, AdType type) { OnShowed.Invoke(id, type, AdTag()); }
  void FailedShowed(const std::string& id, AdType type) { OnFailedShowed.Invoke(id, type); }
  void Clicked(const std::string& id, AdType type) { OnClicked.Invoke(id, type); }
  // The zone's own tag is not used: subscribers get the tag of the show request.
  void RewardRecieved(const std::string& id, const std::string&) { OnRewardRecieved.Invoke(id, AdTag()); }

  std::string AdTag() const {
    std::lock_guard lock(_tagMutex);
    return _adTag;
  }

 private:
  void SetAdTag(const std::string& tag) {
    std::lock_guard lock(_tagMutex);
    _adTag = tag;
  }

  MediationController* _mediationController;
  mutable std::mutex _tagMutex;
  std::string _adTag;
};

}  // namespace ZLK::Mediation

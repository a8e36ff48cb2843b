// Hides the network banner while any holder asks it to (a listed popup, a full-screen
// cross-promotion ad, the big cross-promotion icon). Each holder counts once; the banner comes back
// when the last one resumes. `AdvertismentBannerPause` (ads/) implements it.
#pragma once

namespace Advertisment {

class IAdvertismentBannerPause {
 public:
  virtual ~IAdvertismentBannerPause() = default;
  virtual void Pause(const void* lockObject) = 0;
  virtual void Resume(const void* lockObject) = 0;
  virtual bool Paused() const = 0;
};

}  // namespace Advertisment

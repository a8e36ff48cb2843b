// What the cross-promotion ads and icons need of the views drawn on the screen-space canvas: the
// four group views they show into, and the events the views raise. `CrosspromoAdsViewController`
// implements it; the ads and icons hold it from the container, so they are tested without a canvas.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "app/ads/AdType.h"
#include "content/data/ZlkEnums.h"
#include "engine/core/Event.h"

namespace engine {
class Sprite;
}

namespace ZLK::Crosspromo::AdsView {

using Advertisment::AdType;
using ZLK::Mediation::MediationNetwork;
using SpritePtr = std::shared_ptr<engine::Sprite>;

class ICrosspromoBannerGroupView {
 public:
  virtual ~ICrosspromoBannerGroupView() = default;
  virtual void Show(MediationNetwork network, SpritePtr sprite) = 0;
  // `videoPath` is relative to the app's cache root.
  virtual void Show(MediationNetwork network, const std::string& videoPath) = 0;
  virtual void SetPause(bool paused) = 0;
  virtual void Hide() = 0;
  virtual bool IsShowed() const = 0;
};

class ICrosspromoInterstitialGroupView {
 public:
  virtual ~ICrosspromoInterstitialGroupView() = default;
  virtual void Show(MediationNetwork network, SpritePtr sprite) = 0;
  virtual void Hide() = 0;
  virtual bool IsShowed() const = 0;
};

class ICrosspromoRewardGroupView {
 public:
  virtual ~ICrosspromoRewardGroupView() = default;
  virtual void Show(MediationNetwork network, const std::string& videoPath, SpritePtr sprite,
                    const std::string& iconDescription) = 0;
  virtual void Hide() = 0;
  virtual bool IsShowed() const = 0;
};

class ICrosspromoIconGroupView {
 public:
  virtual ~ICrosspromoIconGroupView() = default;
  virtual void Show(SpritePtr sprite, const std::string& description, std::function<void()> clickCallback,
                    std::function<void()> hideCallback) = 0;
  virtual void Hide() = 0;
  virtual bool IsShowed() const = 0;
};

class ICrosspromoAdsViewController {
 public:
  virtual ~ICrosspromoAdsViewController() = default;

  // Raised on the main thread with the view's ad type and network.
  engine::Event<AdType, MediationNetwork> OnClick;
  engine::Event<AdType, MediationNetwork> OnShow;
  engine::Event<AdType, MediationNetwork> OnHide;

  virtual ICrosspromoBannerGroupView& BannerGroupView() = 0;
  virtual ICrosspromoInterstitialGroupView& InterstitialGroupView() = 0;
  virtual ICrosspromoRewardGroupView& RewardGroupView() = 0;
  virtual ICrosspromoIconGroupView& IconGroupView() = 0;
  // Re-reads which views are up (input blocking, the back key).
  virtual void RefreshState() = 0;
  // Shows the framework's own parental-gate view.
  virtual void ShowZlkParentControl() = 0;
};

}  // namespace ZLK::Crosspromo::AdsView

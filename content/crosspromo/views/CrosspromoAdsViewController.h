// The root of the cross-promotion canvas: owns the four group views and the framework's gate view,
// turns the views' show, hide and click into events, blocks the app's input while a full-screen
// view (or the gate) is up, answers the back key, and fits the canvas to the orientation.
#pragma once
#include <vector>

#include "app/device/ScreenOrientation.h"
#include "content/crosspromo/ICrosspromoAdsViewController.h"
#include "content/crosspromo/views/AdViews.h"
#include "engine/core/Component.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "ui/back/BackButtonController.h"

namespace ZLK::ParentalControl {
class ZlkParentalControlView;
}

namespace ZLK::Crosspromo::AdsView {

// An object whose scale follows the screen's shape in portrait (see GetScale).
struct ScaledObject {
  engine::Transform* _transform = nullptr;
  float _pixelWidth = 2048;
  float _scaleCoef = 1;
};

class CrosspromoAdsViewController : public engine::Component,
                                    public ICrosspromoAdsViewController,
                                    public IBackButtonListiner {
 public:
  static constexpr engine::Vec2 kLandscapeReference{2048, 1152};
  static constexpr engine::Vec2 kPortraitReference{1152, 2048};

  engine::Vec2 ReferenceResolution = kLandscapeReference;

  Common::DeviceInfo* _deviceInfo = nullptr;
  engine::CanvasRect* _canvasRect = nullptr;
  engine::Canvas* _canvasScaler = nullptr;
  CrosspromoBannerGroupView* _bannerGroupView = nullptr;
  CrosspromoInterstitialGroupView* _interstitialGroupView = nullptr;
  CrosspromoRewardGroupView* _rewardGroupView = nullptr;
  CrosspromoIconGroupView* _iconGroupView = nullptr;
  ParentalControl::ZlkParentalControlView* _parentalControlView = nullptr;
  std::vector<ScaledObject> _scaledObjects;

  ICrosspromoBannerGroupView& BannerGroupView() override { return *_bannerGroupView; }
  ICrosspromoInterstitialGroupView& InterstitialGroupView() override { return *_interstitialGroupView; }
  ICrosspromoRewardGroupView& RewardGroupView() override { return *_rewardGroupView; }
  ICrosspromoIconGroupView& IconGroupView() override { return *_iconGroupView; }

  void PushClickEvent(AdType type, MediationNetwork network);
  void PushShowEvent(AdType type, MediationNetwork network);
  void PushHideEvent(AdType type, MediationNetwork network);
  void RefreshState() override;
  void ShowZlkParentControl() override;

  bool isAnyFullScreenAdShowed() const;
  bool isGateShowed() const;
  // A full-screen ad, or the gate: the gate is a modal like the popup it stands in for, so the
  // back key closes it instead of reaching the scene beneath.
  bool ActivateForBackButton() const override { return isAnyFullScreenAdShowed() || isGateShowed(); }
  void BackButtonClick() override;

  // In landscape 1; in portrait the scale that keeps an object `referenceWidth` wide (at
  // `scaleCoef`) inside the screen's width, at most 1.
  static engine::Vec3 GetScale(float referenceWidth, float scaleCoef, float screenWidth, float screenHeight);
  void OrientationChanged();

  void Inject(engine::di::Container& c) override;
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  Common::ScreenOrientation _lastOrientation{};
  bool _lastLandscape = true;
};

}  // namespace ZLK::Crosspromo::AdsView

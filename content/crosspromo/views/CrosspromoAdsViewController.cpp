/*
 * Ties the ad views to the rest of the app. Views push their show, hide and click here; show and
 * hide first recompute whether input is blocked, then all three go out as events. The block is
 * worked out from what the views report rather than counted, so repeated or reordered calls do no
 * harm. Separately, each frame compares orientation and screen shape with the last ones seen and
 * rescales the listed objects on a change.
 */
#include "content/crosspromo/views/CrosspromoAdsViewController.h"

#include <algorithm>

#include "app/device/DeviceInfo.h"
#include "app/input/InputBlockManager.h"
#include "content/parental/ZlkParentalControlView.h"
#include "engine/canvas/Canvas.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Screen.h"

namespace ZLK::Crosspromo::AdsView {

void CrosspromoAdsViewController::Inject(engine::di::Container& c) {
  if (!_deviceInfo) _deviceInfo = c.TryResolve<Common::DeviceInfo>();
}

// The banner is left out on purpose: it doesn't block input or claim the back key. A group that is
// not set counts as not shown.
bool CrosspromoAdsViewController::isAnyFullScreenAdShowed() const {
  return (_interstitialGroupView && _interstitialGroupView->IsShowed()) ||
         (_rewardGroupView && _rewardGroupView->IsShowed()) || (_iconGroupView && _iconGroupView->IsShowed());
}

bool CrosspromoAdsViewController::isGateShowed() const {
  return _parentalControlView && _parentalControlView->gameObject()->activeSelf();
}

// Goes from the topmost view down and stops at the first one shown, so an end card open over the
// video gets the key and the video does not.
void CrosspromoAdsViewController::BackButtonClick() {
  if (isGateShowed()) _parentalControlView->Cancel();
  else if (_iconGroupView && _iconGroupView->IsShowed()) _iconGroupView->BackButtonClick();
  else if (_rewardGroupView && _rewardGroupView->IsShowed()) _rewardGroupView->BackButtonClick();
  else if (_interstitialGroupView && _interstitialGroupView->IsShowed()) _interstitialGroupView->BackButtonClick();
}

void CrosspromoAdsViewController::RefreshState() {
  bool blocked = isAnyFullScreenAdShowed() || isGateShowed();
  InputBlockManager::SetInputState(this, !blocked);
  // The world's raw touch readers (painting, dragging) sit under the canvas too.
  if (_canvasScaler) _canvasScaler->blocksAllInput = blocked;
}

void CrosspromoAdsViewController::PushClickEvent(AdType type, MediationNetwork network) {
  OnClick.Invoke(type, network);
}

// The view must already count as shown, or the refresh would miss it. Listeners run after the
// refresh and find the input already blocked.
void CrosspromoAdsViewController::PushShowEvent(AdType type, MediationNetwork network) {
  RefreshState();
  OnShow.Invoke(type, network);
}

// Input stays blocked if another full-screen view or the gate is still up.
void CrosspromoAdsViewController::PushHideEvent(AdType type, MediationNetwork network) {
  RefreshState();
  OnHide.Invoke(type, network);
}

void CrosspromoAdsViewController::ShowZlkParentControl() {
  if (!_parentalControlView) {
    engine::Log::Warning("crosspromo: no gate view on the canvas; the question cannot be shown");
    return;
  }
  _parentalControlView->Show();
}

// 2048 * (w / h) is the width of a canvas 2048 units tall. For a width of 1152 on a 1080 by 2400
// screen: 2048 * 0.45 / 1152 = 0.8. A square screen counts as portrait.
engine::Vec3 CrosspromoAdsViewController::GetScale(float referenceWidth, float scaleCoef, float w, float h) {
  if (h <= 0 || w / h > 1) return {1, 1, 1};
  if (referenceWidth <= 0) return {1, 1, 1};
  float s = std::clamp(scaleCoef * 2048.0f * (w / h) / referenceWidth, 0.0f, 1.0f);
  return {s, s, s};
}

void CrosspromoAdsViewController::OrientationChanged() {
  float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
  // The canvas picks the same reference from the screen's shape itself.
  ReferenceResolution = w > h ? kLandscapeReference : kPortraitReference;
  for (const ScaledObject& o : _scaledObjects)
    if (o._transform) o._transform->SetLocalScale(GetScale(o._pixelWidth, o._scaleCoef, w, h));
}

// The device info's orientation and screen are read each frame rather than through its event: at
// teardown the app's services go before the objects, and an event kept by pointer would outlive it.
void CrosspromoAdsViewController::OnEnable() {
  _lastOrientation = Common::DeviceInfo::ScreenOrientation();
  _lastLandscape = engine::Screen::width() > engine::Screen::height();
  OrientationChanged();
}

void CrosspromoAdsViewController::Update() {
  Common::ScreenOrientation o = Common::DeviceInfo::ScreenOrientation();
  bool landscape = engine::Screen::width() > engine::Screen::height();
  if (o == _lastOrientation && landscape == _lastLandscape) return;
  _lastOrientation = o;
  _lastLandscape = landscape;
  OrientationChanged();
}

void CrosspromoAdsViewController::OnDisable() {}

// Gives the input back in case the canvas goes away while an ad or the gate is up.
void CrosspromoAdsViewController::OnDestroy() { InputBlockManager::SetInputState(this, true); }

}  // namespace ZLK::Crosspromo::AdsView

/*
 * Carries the shared part of showing and hiding a popup. Show fits the camera, hands it to the
 * anchors and starts the close button, then leaves the motion to the subclass through OnShow; Hide
 * does the same through OnHide. IsShown turns true as a show begins and false only when OnHide
 * runs its callback, so a popup that is still moving out counts as shown.
 */
#include "ui/popups/AbstractPopupScreen.h"

#include "app/debug/IDebugService.h"
#include "app/device/DeviceInfo.h"
#include "app/platform/AppPlatform.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/tween/Tweens.h"
#include "ui/popups/PopupManager.h"

namespace tw = engine::tween;

// The container is only good for the build; screens take what they need here and keep no pointer to it.
void AbstractPopupScreen::Inject(engine::di::Container& c) {
  _popupManager = c.TryResolve<PopupManager>();
  _debugService = c.TryResolve<Common::IDebugService>();
}

void AbstractPopupScreen::DebugLog(const std::string& line) const {
  if (_debugService) _debugService->Log(line);
  else if (Common::AppPlatform::IsDebugBuild()) engine::Log::Info(line);
}

// Relies on the order of the ratio values: whatever lies above ratio_16x9 counts as wide.
bool AbstractPopupScreen::IsWideAspect() const {
  return static_cast<int>(Common::DeviceInfo::DeviceAspectRatio()) > static_cast<int>(DeviceAspectRatio::ratio_16x9);
}

void AbstractPopupScreen::Show(const PopupData& popupData, Action callback) {
  _popupData = popupData;
  _isShown = true;
  if (PopupCamera* camera = _popupManager ? _popupManager->GetPopupCamera() : nullptr) {
    // Fitted again on each show, because the popups share the manager's one camera and the last
    // popup may have needed another fit.
    camera->ApplyCameraFit(IsWideAspect() ? _settings.CameraFit2x1() : _settings.CameraFit());
    for (engine::CameraAnchor* anchor : _anchors)
      if (anchor) anchor->SetCamera(camera->Camera());
  }
  CloseButtonShow();
  OnShow(std::move(callback));
}

void AbstractPopupScreen::Hide(Action callback) {
  OnHide([this, callback = std::move(callback)] {
    // The flag drops before the callback, which may destroy this screen, as a close does.
    _isShown = false;
    if (callback) callback();
  });
}

void AbstractPopupScreen::CloseButtonShow() {
  DebugLog(std::string("CloseButtonShow: close button missing ") + (_closeButton ? "False" : "True"));
  if (!_closeButton) return;
  if (_closeButtonShowTime == 0) {
    _closeButton->SetLocalScale(engine::Vec3::One());
    return;
  }
  DebugLog(std::string("CloseButtonShow: close button active ") +
           (_closeButton->gameObject()->activeSelf() ? "True" : "False"));
  _closeButton->gameObject()->SetActive(true);
  // Starts from nothing: with the default times the button stays at scale 0 for 3.5 seconds and
  // reaches full size 0.5 seconds later, 4 seconds after the show. The kill keeps an earlier
  // show's tween from driving the same scale.
  _closeButton->SetLocalScale(engine::Vec3::Zero());
  tw::Kill(_closeButton);
  tw::Scale(_closeButton, 1.0f, kCloseButtonGrowTime).SetDelay(_closeButtonShowTime).SetEase(tw::Ease::OutBack);
}

void AbstractPopupScreen::KillAnimations() {
  if (_closeButton) tw::Kill(_closeButton);
  StopAllCoroutines();
}

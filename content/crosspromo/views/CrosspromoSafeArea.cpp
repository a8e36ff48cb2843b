/*
 * Turns the device's safe area from pixels into canvas insets and stretches its own rectangle to
 * them, on enable and again each frame, so a rotation is followed.
 */
#include "content/crosspromo/views/CrosspromoSafeArea.h"

#include <algorithm>

#include "app/device/DeviceInfo.h"
#include "engine/canvas/CanvasRect.h"
#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"

namespace ZLK::Crosspromo::AdsView {

engine::Rect CrosspromoSafeArea::Insets(engine::Rect safe, float screenW, float screenH, float canvasHeight) {
  if (screenW <= 0 || screenH <= 0 || safe.width <= 0 || safe.height <= 0) return {};
  // One factor serves both axes: on a screen 2400 pixels tall with a 2048 unit canvas, 120 pixels
  // become 102.4 units. Negative insets count as 0.
  const float k = canvasHeight / screenH;
  auto inset = [k](float px) { return std::max(0.0f, px) * k; };
  return {inset(safe.x), inset(screenH - safe.y - safe.height), inset(screenW - safe.x - safe.width), inset(safe.y)};
}

void CrosspromoSafeArea::Fit() {
  auto* rect = gameObject()->GetComponent<engine::CanvasRect>();
  if (!rect || !_canvasRect) return;
  const engine::Rect in = Insets(Common::DeviceInfo::SafeArea(), static_cast<float>(engine::Screen::width()),
                                 static_cast<float>(engine::Screen::height()), _canvasRect->rect().height);
  rect->Stretch({in.x, in.y}, {in.width, in.height});
}

}  // namespace ZLK::Crosspromo::AdsView

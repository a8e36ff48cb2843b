/*
 * Classifies the screen once, in the constructor, and from then on compares orientation and safe
 * area with the last known values on each tick. The results are static, so the getters return
 * their initial none, zero or empty values until an instance has been built.
 */
#include "app/device/DeviceInfo.h"

#include <cmath>
#include <limits>

#include "app/device/SafeAreaUtils.h"
#include "app/ios/IosDevice.h"
#include "engine/render/Screen.h"

namespace Common {

DeviceInfo::DeviceInfo() {
  int w = engine::Screen::width();
  int h = engine::Screen::height();
  deviceType_ = DeviceTypeFor(w, h, engine::Screen::dpi());
  aspectRatioRaw_ = AspectRatioRawFor(w, h);
  aspectRatio_ = AspectRatioFor(aspectRatioRaw_);
  orientation_ = IosDevice::GetDeviceOrientation();
  // Empty until the first tick, which therefore always reports a change.
  safeArea_ = {};
  safeAreaRaw_ = {};
}

::DeviceType DeviceInfo::DeviceTypeFor(int width, int height, float dpi) {
  // A platform that reports no density gives an unbounded diagonal: such devices count as tablets.
  float diagonal = std::numeric_limits<float>::infinity();
  if (dpi > 0) {
    float wi = static_cast<float>(width) / dpi;
    float hi = static_cast<float>(height) / dpi;
    // For example, 1080x1920 at 400 dpi is 2.7 by 4.8 inches, a diagonal of about 5.5: a phone.
    diagonal = std::sqrt(wi * wi + hi * hi);
  }
  return diagonal > TabletMinDiagonalInches ? ::DeviceType::tablet : ::DeviceType::phone;
}

float DeviceInfo::AspectRatioRawFor(int width, int height) {
  if (width == height || width <= 0 || height <= 0) return 1.0f;  // no screen yet reads as square
  float w = static_cast<float>(width);
  float h = static_cast<float>(height);
  // Long side over short side, so rotation makes no difference: 1080x1920 and 1920x1080 both give
  // about 1.78.
  return w > h ? w / h : h / w;
}

::DeviceAspectRatio DeviceInfo::AspectRatioFor(float rawRatio) {
  auto best = kDeviceAspectRatios.front();
  float bestDiff = std::fabs(rawRatio - best.second);
  for (const auto& entry : kDeviceAspectRatios) {
    float diff = std::fabs(rawRatio - entry.second);
    // The strict comparison keeps the earlier entry on a tie. A ratio of 2.1 is 0.1 from 2x1 but
    // 0.07 from 217x100, so the latter wins.
    if (diff < bestDiff) {
      best = entry;
      bestDiff = diff;
    }
  }
  return best.first;
}

void DeviceInfo::Tick() {
  Common::ScreenOrientation orientation = IosDevice::GetDeviceOrientation();
  if (orientation != orientation_) {
    // Stored before the event, so a listener that calls ScreenOrientation() gets the new value.
    orientation_ = orientation;
    OnScreenOrientationChange(orientation);
  }
  engine::Rect scaled = SafeAreaUtils::GetSafeAreaZone();
  if (scaled != safeArea_) {
    safeArea_ = scaled;
    OnSafeAreaChange();
  }
  engine::Rect raw = SafeAreaUtils::GetSafeAreaZoneRaw();
  if (raw != safeAreaRaw_) {
    safeAreaRaw_ = raw;
    // When both rectangles change in one tick the event is raised twice, and SafeAreaRaw() is up
    // to date only from the second call.
    OnSafeAreaChange();
  }
}

}  // namespace Common

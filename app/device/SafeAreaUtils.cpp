/*
 * Turns the platform's safe area into a rectangle counted from the top left, and into offsets for
 * objects anchored to the screen. GetSafeAreaZone chains the two rectangle steps: flip y, then
 * scale the side insets by orientation. GetCurrentOffset does not call that chain; it starts from
 * the rectangle DeviceInfo holds, and UsableSafeArea must accept that first.
 */
#include "app/device/SafeAreaUtils.h"

#include <cmath>

#include "app/device/DeviceInfo.h"
#include "app/device/DeviceScreen.h"
#include "engine/core/Log.h"
#include "engine/render/Screen.h"

namespace Common {

namespace {
// Halves go to the even number, as the default floating-point rounding mode does.
float RoundHalfEven(float v) { return std::nearbyint(v); }
}  // namespace

engine::Rect SafeAreaUtils::GetDefaultSafeAreaZone() {
  engine::Rect r = DeviceScreen::SafeArea();
  // The platform counts y from the bottom, so the new y is the gap above the area: on a screen
  // 1000 high, y 50 and height 900 give 1000 - 50 - 900 = 50.
  return {r.x, static_cast<float>(engine::Screen::height()) - r.y - r.height, r.width, r.height};
}

engine::Rect SafeAreaUtils::GetSafeAreaZoneRaw() { return GetDefaultSafeAreaZone(); }

// Example for LandscapeLeft, 2400 wide, with 100 cut on both sides: left becomes 90, right 30, so
// x is 90 and the width 2400 - 120 = 2280. Other orientations keep factor 1 and return the
// rectangle unchanged.
engine::Rect SafeAreaUtils::GetSafeAreaZoneScaled(engine::Rect rect) {
  float screenWidth = static_cast<float>(engine::Screen::width());
  float left = rect.x;
  float right = screenWidth - rect.x - rect.width;
  float leftFactor = 1;
  float rightFactor = 1;
  switch (DeviceInfo::ScreenOrientation()) {
    case ScreenOrientation::LandscapeLeft:
      leftFactor = SafeAreaUpScale;
      rightFactor = SafeAreaDownScale;
      break;
    case ScreenOrientation::LandscapeRight:
      leftFactor = SafeAreaDownScale;
      rightFactor = SafeAreaUpScale;
      break;
    default: break;
  }
  float x = leftFactor * left;
  return {x, rect.y, screenWidth - (x + rightFactor * right), rect.height};
}

engine::Rect SafeAreaUtils::GetSafeAreaZone() { return GetSafeAreaZoneScaled(GetDefaultSafeAreaZone()); }

std::optional<engine::Rect> SafeAreaUtils::UsableSafeArea() {
  engine::Rect safe = DeviceInfo::SafeArea();
  const float screenWidth = static_cast<float>(engine::Screen::width());
  const float screenHeight = static_cast<float>(engine::Screen::height());
  // Also guards the divisions by screen size in GetCurrentOffset.
  if (screenWidth <= 0 || screenHeight <= 0 || safe.width <= 0 || safe.height <= 0) return std::nullopt;
  // Half a pixel of slack for the orientation scaling's rounding.
  constexpr float kSlack = 0.5f;
  if (safe.x < -kSlack || safe.y < -kSlack || safe.x + safe.width > screenWidth + kSlack ||
      safe.y + safe.height > screenHeight + kSlack) {
    engine::Log::Warning("SafeAreaUtils: safe area " + std::to_string(safe.x) + "," + std::to_string(safe.y) + " " +
                         std::to_string(safe.width) + "x" + std::to_string(safe.height) + " is not on the " +
                         std::to_string(engine::Screen::width()) + "x" + std::to_string(engine::Screen::height()) +
                         " screen; the whole screen counts as safe");
    return std::nullopt;
  }
  return safe;
}

engine::Vec2 SafeAreaUtils::GetCurrentOffset(AnchorPoint point, engine::Vec2 extents) {
  const std::optional<engine::Rect> usable = UsableSafeArea();
  if (!usable) return {};
  const engine::Rect safe = *usable;
  float screenWidth = static_cast<float>(engine::Screen::width());
  float screenHeight = static_cast<float>(engine::Screen::height());
  int index = static_cast<int>(point);
  if (index < 0 || index > 8) return {};
  // Relies on AnchorPoint being numbered row by row from the upper left: 5 gives column 2, row 1,
  // the right edge at mid height. The middle column and middle row match no case below and keep 0
  // on that axis.
  int column = index % 3;
  int row = index / 3;
  float x = 0;
  if (column == 0) x = RoundHalfEven(safe.x / screenWidth * extents.x * 100);
  if (column == 2) x = -RoundHalfEven(extents.x * 100 * (1 - (safe.x + safe.width) / screenWidth));
  float y = 0;
  // Offsets count y upwards and the safe area's y counts from the top.
  if (row == 0) y = -RoundHalfEven(safe.y / screenHeight * extents.y * 100);
  // A bottom inset of 120 on a screen 2400 high is a share of 0.05; with extents.y 10 the object
  // moves up by 10 * 100 * 0.05 = 50.
  if (row == 2) y = RoundHalfEven(extents.y * 100 * (1 - (safe.y + safe.height) / screenHeight));
  return {x, y};
}

}  // namespace Common

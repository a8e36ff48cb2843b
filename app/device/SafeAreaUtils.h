// The platform's safe area in the app's form (y from the top, side insets softened in landscape)
// and as offsets for objects anchored to the screen's edges.
#pragma once
#include <optional>

#include "app/device/AnchorPoint.h"
#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"

namespace Common {

class SafeAreaUtils {
 public:
  // Share of its inset that the notch side keeps in landscape, and the opposite side.
  static constexpr float SafeAreaUpScale = 0.9f;
  static constexpr float SafeAreaDownScale = 0.3f;

  // The platform's safe area with y from the top.
  static engine::Rect GetDefaultSafeAreaZone();
  static engine::Rect GetSafeAreaZoneRaw();
  // Side insets scaled by DeviceInfo's current orientation.
  static engine::Rect GetSafeAreaZoneScaled(engine::Rect rect);
  static engine::Rect GetSafeAreaZone();
  // DeviceInfo::SafeArea when it is measured and lies on the current screen; nothing before the
  // first measurement, or (with a log line) when it belongs to another screen size.
  static std::optional<engine::Rect> UsableSafeArea();
  // Offset (in hundredths of world units, whole numbers) that keeps an object at `point` inside
  // DeviceInfo::SafeArea, for a camera showing `extents` world units across and up; (0, 0) while
  // there is no usable safe area. Offsets count y upwards: upper anchors move down by the top
  // inset, lower ones up by the bottom inset.
  static engine::Vec2 GetCurrentOffset(AnchorPoint point, engine::Vec2 extents);
};

}  // namespace Common

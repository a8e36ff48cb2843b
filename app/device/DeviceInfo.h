// The screen facts layouts read: phone or tablet, nearest standard aspect ratio, orientation and
// safe area. Worked out at start and kept class-wide; every frame the orientation and the safe
// area are watched and their change events raised.
#pragma once
#include "app/device/DeviceAspectRatio.h"
#include "app/device/DeviceType.h"
#include "app/device/ScreenOrientation.h"
#include "engine/core/Event.h"
#include "engine/core/Rect.h"
#include "engine/di/Container.h"

namespace Common {

class DeviceInfo : public engine::di::ITickable {
 public:
  using Interfaces = engine::di::Types<engine::di::ITickable>;

  // Diagonals above this many inches are tablets.
  static constexpr float TabletMinDiagonalInches = 6.9f;

  DeviceInfo();

  static ::DeviceType DeviceType() { return deviceType_; }
  static float DeviceAspectRatioRaw() { return aspectRatioRaw_; }
  static ::DeviceAspectRatio DeviceAspectRatio() { return aspectRatio_; }
  static Common::ScreenOrientation ScreenOrientation() { return orientation_; }
  // Orientation-scaled safe area, pixels, y from the top.
  static engine::Rect SafeArea() { return safeArea_; }
  // Unscaled safe area, pixels, y from the top.
  static engine::Rect SafeAreaRaw() { return safeAreaRaw_; }

  // The classification rules, for any screen.
  static ::DeviceType DeviceTypeFor(int width, int height, float dpi);
  static float AspectRatioRawFor(int width, int height);
  static ::DeviceAspectRatio AspectRatioFor(float rawRatio);

  engine::Event<Common::ScreenOrientation> OnScreenOrientationChange;
  engine::Event<> OnSafeAreaChange;

  void Tick() override;

 private:
  static inline ::DeviceType deviceType_ = ::DeviceType::none;
  static inline float aspectRatioRaw_ = 0;
  static inline ::DeviceAspectRatio aspectRatio_ = ::DeviceAspectRatio::none;
  static inline Common::ScreenOrientation orientation_ = Common::ScreenOrientation::Unknown;
  static inline engine::Rect safeArea_{};
  static inline engine::Rect safeAreaRaw_{};
};

}  // namespace Common

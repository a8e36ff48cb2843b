#include "app/device/DeviceScreen.h"

#include "engine/render/Screen.h"

namespace Common {

ScreenOrientation DeviceScreen::Orientation() {
  if (orientation_) return *orientation_;
  return engine::Screen::width() > engine::Screen::height() ? ScreenOrientation::LandscapeLeft
                                                            : ScreenOrientation::Portrait;
}

engine::Rect DeviceScreen::SafeArea() {
  if (safeArea_) return *safeArea_;
  return {0, 0, static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
}

}  // namespace Common

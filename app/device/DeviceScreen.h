// The platform's view of the screen beyond its size: orientation and safe area. Our desktop and
// headless players have neither notches nor a rotation sensor, so both follow the window (full
// screen, landscape when wider than tall) unless a run or a test feeds device values.
#pragma once
#include <optional>

#include "app/device/ScreenOrientation.h"
#include "engine/core/Rect.h"

namespace Common {

class DeviceScreen {
 public:
  static ScreenOrientation Orientation();
  // Pixels, y from the bottom of the screen, as phone platforms report it.
  static engine::Rect SafeArea();

  // Fed values win over the window's; nullopt goes back to following the window.
  // Kept per run (engine/core/RunContext.h).
  static void SetOrientation(std::optional<ScreenOrientation> orientation);
  static void SetSafeArea(std::optional<engine::Rect> safeArea);
};

}  // namespace Common

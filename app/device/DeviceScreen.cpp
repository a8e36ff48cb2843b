/*
 * Reports orientation and safe area, taking a fed value where there is one and otherwise working
 * from the window size at the time of the call. The two are fed independently, and setting one
 * raises no event.
 */
#include "app/device/DeviceScreen.h"

#include "engine/core/RunContext.h"
#include "engine/render/Screen.h"

namespace Common {
namespace {
struct DeviceScreenState {
  std::optional<ScreenOrientation> orientation;
  std::optional<engine::Rect> safeArea;
};
// Fetched from the current run on each call; a reference kept in a static would tie later runs to
// an earlier run's values.
DeviceScreenState& S() { return engine::RunContext::Current().get<DeviceScreenState>(); }
}  // namespace

void DeviceScreen::SetOrientation(std::optional<ScreenOrientation> orientation) { S().orientation = orientation; }
void DeviceScreen::SetSafeArea(std::optional<engine::Rect> safeArea) { S().safeArea = safeArea; }

ScreenOrientation DeviceScreen::Orientation() {
  if (auto o = S().orientation) return *o;
  // A square window counts as portrait, since the comparison is strict.
  return engine::Screen::width() > engine::Screen::height() ? ScreenOrientation::LandscapeLeft
                                                            : ScreenOrientation::Portrait;
}

engine::Rect DeviceScreen::SafeArea() {
  if (auto a = S().safeArea) return *a;
  return {0, 0, static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
}

}  // namespace Common

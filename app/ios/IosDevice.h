// The app's side of the iOS device plugin. No native call is made on this player: the scale and
// device type are the plugin's fixed answers and the orientation is the player's own.
#pragma once
#include "app/device/ScreenOrientation.h"

class IosDevice {
 public:
  static constexpr int kScaleFactor = 2;
  static constexpr int kDeviceType = 1;

  static int GetScaleFactor() { return kScaleFactor; }
  static int GetDeviceType() { return kDeviceType; }
  static Common::ScreenOrientation GetDeviceOrientation();
};

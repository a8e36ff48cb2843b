/*
 * Passes the orientation question to DeviceScreen on each call, keeping nothing here.
 */
#include "app/ios/IosDevice.h"

#include "app/device/DeviceScreen.h"

Common::ScreenOrientation IosDevice::GetDeviceOrientation() { return Common::DeviceScreen::Orientation(); }

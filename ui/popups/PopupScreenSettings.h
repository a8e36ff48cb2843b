// Per-screen settings: what kind of popup it is and how the popup camera fits the screen for it.
#pragma once
#include "ui/popups/PopupType.h"

// How the popup camera scales its reference picture to the screen.
enum class CameraFit { FitHeight = 0, FitWidth = 1 };

class PopupScreenSettings {
 public:
  ::PopupType _popupType = ::PopupType::window;
  ::CameraFit _cameraFit = ::CameraFit::FitHeight;
  ::CameraFit _cameraFit2x1 = ::CameraFit::FitHeight;

  ::PopupType PopupType() const { return _popupType; }
  ::CameraFit CameraFit() const { return _cameraFit; }
  ::CameraFit CameraFit2x1() const { return _cameraFit2x1; }
};

// The popup layer's template (camera, dim, touch-blocking collider, manager) and the templates of
// the popup screens the app has, all drawn as shapes in code.
#pragma once
#include "engine/core/Prefabs.h"

class PopupTemplates {
 public:
  static constexpr const char* kPopupsCameraTemplate = "Prefabs/PopupsCamera";
  static constexpr const char* kSettingsPopupPath = "Popups/SettingsPopup";
  static constexpr const char* kConfirmExitPopupPath = "Popups/ConfirmExitPopup";
  static constexpr const char* kParentalControlPopupPath = "Popups/ParentalControlPopup";
  // Popups draw on a layer of their own, far from where the scenes are, seen only by their camera.
  static constexpr int kPopupLayer = 9;
  static constexpr float kLayerX = -1000;
  static constexpr float kCameraDepth = 50;  // over the scenes, under the load screen
  static constexpr float kDimDistance = 95;  // behind every popup on the stack

  // Registers every template above; registering again replaces them.
  static void Register();
  // The popup layer's template, registering the templates first.
  static engine::Prefab PopupsCameraPrefab();
};

// A canvas object that covers the device's safe area, for what a finger must reach on a full-screen
// ad (close and download buttons): away from the notch, the rounded corners and the home bar.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Rect.h"

namespace engine {
class CanvasRect;
}

namespace ZLK::Crosspromo::AdsView {

class CrosspromoSafeArea : public engine::Component {
 public:
  engine::CanvasRect* _canvasRect = nullptr;  // the canvas's own rectangle

  // Insets in canvas units (left, bottom, right, top) of `safe` (pixels, y from the top of the
  // screen) on a `screenW` x `screenH` screen whose canvas is `canvasHeight` units tall; none for
  // an empty safe area.
  static engine::Rect Insets(engine::Rect safe, float screenW, float screenH, float canvasHeight);

  void OnEnable() override { Fit(); }
  void Update() override { Fit(); }

 private:
  void Fit();
};

}  // namespace ZLK::Crosspromo::AdsView

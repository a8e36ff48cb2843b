// Shrinks a panel uniformly so that it, with what pokes out of it, fits the canvas: a portrait
// panel on a landscape screen keeps its title, answers and close button in view.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Vec2.h"

namespace engine {
class CanvasRect;
}

namespace ZLK::Crosspromo::AdsView {

class CrosspromoFitToCanvas : public engine::Component {
 public:
  engine::CanvasRect* _canvasRect = nullptr;  // the canvas's own rectangle
  engine::Vec2 _size{};                       // the panel's extent, in canvas units
  float _margin = 0.94f;                      // the share of the canvas it may take

  // The uniform scale that fits `size` into `share` of `canvas`, never above 1.
  static float ScaleFor(engine::Vec2 size, engine::Vec2 canvas, float share);

  void OnEnable() override { Fit(); }
  void Update() override { Fit(); }

 private:
  void Fit();
};

}  // namespace ZLK::Crosspromo::AdsView

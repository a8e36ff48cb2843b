// The older colouring's demo: one shape, coloured red; once it is done it goes.
#pragma once
#include "game/mechanics/AbstractGameController.h"

namespace GameMechanicsStorage::ShapeColoring {

class PaintingCanvas;
class Shape;

class ShapeColoringDemoController : public AbstractGameController {
 public:
  Shape* _shape = nullptr;
  PaintingCanvas* _paintingCanvas = nullptr;

  void StartGame() override;

 private:
  void OnShapeComplete();
};

}  // namespace GameMechanicsStorage::ShapeColoring

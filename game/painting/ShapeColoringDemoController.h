// The painting demo scene's controller: colours its parts one after another with the scene's
// painting camera, each with its own brush colour, and puts each part to rest once it completes.
#pragma once
#include <vector>

#include "app/scenes/AbstractSceneController.h"
#include "engine/core/Color.h"
#include "engine/core/Event.h"

namespace GameMechanicsStorage::NewShapeColoring {

class PaintingCameraController;
class PaintingShapeController;

class ShapeColoringDemoController : public AbstractSceneController {
 public:
  // Brush size for parts that don't set their own.
  static constexpr float kDefaultBrushSize = 0.45f;

  PaintingCameraController* _paintingCameraController = nullptr;
  std::vector<PaintingShapeController*> _shapeControllers;  // in colouring order
  std::vector<engine::Color> _brushColors;                  // one per part; white where missing

  void Start() override;
  // The part being coloured now, or null once all are done.
  PaintingShapeController* CurrentShape() const;

 private:
  void StartShape(size_t index);
  void OnShapeComplete();

  size_t current_ = 0;
  engine::EventHandle completeHandle_ = 0;
};

}  // namespace GameMechanicsStorage::NewShapeColoring

/*
 * Colours the listed parts one at a time: Start begins the first, each part's completion puts it
 * to rest and begins the next, and the run ends when the index passes the end of the list. The
 * index and the single event handle belong to the part in play, so a part is listened to only
 * while it is current.
 */
#include "game/painting/ShapeColoringDemoController.h"

#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "game/painting/PaintingCameraController.h"
#include "game/painting/PaintingShapeController.h"

namespace GameMechanicsStorage::NewShapeColoring {

void ShapeColoringDemoController::Start() {
  if (!_paintingCameraController || _shapeControllers.empty()) {
    engine::Log::Error("ShapeColoringDemoController: no painting camera or no part; nothing to colour");
    return;
  }
  StartShape(0);
}

PaintingShapeController* ShapeColoringDemoController::CurrentShape() const {
  return current_ < _shapeControllers.size() ? _shapeControllers[current_] : nullptr;
}

void ShapeColoringDemoController::StartShape(size_t index) {
  current_ = index;
  PaintingShapeController* shape = CurrentShape();
  if (!shape) return;
  shape->Init(_paintingCameraController);
  completeHandle_ = shape->OnComplete.Add([this] { OnShapeComplete(); }, this);
  if (engine::SpriteRenderer* brush = _paintingCameraController->BrushSprite())
    brush->color = index < _brushColors.size() ? _brushColors[index] : engine::Color::White();
  _paintingCameraController->SetBrushSize(shape->BrushScale() > 0 ? shape->BrushScale() : kDefaultBrushSize);
  shape->StartGameplay();
}

void ShapeColoringDemoController::OnShapeComplete() {
  PaintingShapeController* shape = CurrentShape();
  if (!shape) return;
  // Has to come before StartShape, which moves current_ on and overwrites the handle with the next
  // part's.
  shape->OnComplete.Remove(completeHandle_);
  completeHandle_ = 0;
  // Only the part's behaviour stops: its finished painting stays in the picture.
  shape->SetEnabled(false);
  StartShape(current_ + 1);
}

}  // namespace GameMechanicsStorage::NewShapeColoring

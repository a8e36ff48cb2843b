/*
 * Starts a one-shape colouring round on the canvas and switches the shape's object off when the
 * shape reports completion.
 */
#include "game/mechanics/shapecoloring/ShapeColoringDemoController.h"

#include "engine/core/GameObject.h"
#include "game/mechanics/shapecoloring/PaintingCanvas.h"
#include "game/mechanics/shapecoloring/Shape.h"

namespace GameMechanicsStorage::ShapeColoring {

void ShapeColoringDemoController::StartGame() {
  if (!_shape || !_paintingCanvas) return;
  _paintingCanvas->Init();
  _shape->SetPaintingCanvas(_paintingCanvas);
  _shape->Init(engine::Color{1, 0, 0, 1});
  // Subscribed under this object as owner, so OnShapeComplete can drop the handler through
  // RemoveOwner without keeping a handle.
  _shape->OnComplete.Add([this] { OnShapeComplete(); }, this);
}

void ShapeColoringDemoController::OnShapeComplete() {
  _shape->OnComplete.RemoveOwner(this);
  _shape->gameObject()->SetActive(false);
}

}  // namespace GameMechanicsStorage::ShapeColoring

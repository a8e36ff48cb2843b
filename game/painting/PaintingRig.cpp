/*
 * Builds two separate object trees, one for the camera and one for the brush under the
 * controller's object, and joins them with plain pointers. The camera and the controller both
 * point at the same brush sprite, so neither tree can be destroyed or rebuilt alone without
 * resetting those pointers.
 */
#include "game/painting/PaintingRig.h"

#include "engine/core/CurrentWorld.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/painting/BrushSprite.h"
#include "game/painting/PaintCamera.h"

namespace GameMechanicsStorage::NewShapeColoring {

PaintingCameraController* BuildPaintingRig(float cameraZ, int brushLayer) {
  engine::GameObject* paintCamObj = engine::CreateGameObject("Painting Camera");
  paintCamObj->transform()->SetPosition({0, 0, cameraZ});
  auto* paintCam = paintCamObj->AddComponent<PaintCamera>();
  paintCamObj->SetActive(false);

  engine::GameObject* painting = engine::CreateGameObject("Painting");
  engine::GameObject* brush = engine::CreateGameObject("Brush", painting->transform());
  brush->SetLayer(brushLayer);
  // Being a child of the brush, the sprite follows every move, turn and scale of the brush's
  // transform.
  engine::GameObject* brushSpriteObj = engine::CreateGameObject("BrushSprite", brush->transform());
  brushSpriteObj->SetLayer(brushLayer);
  auto* brushSprite = brushSpriteObj->AddComponent<engine::SpriteRenderer>();
  brushSprite->sprite = MakeBrushSprite();
  // Drawn only by the painting camera, when it stamps.
  brushSprite->SetEnabled(false);
  paintCam->drawnSprite = brushSprite;

  // The controller's scene values are still null while AddComponent runs; code that needs them
  // must run after the assignments below.
  auto* controller = painting->AddComponent<PaintingCameraController>();
  controller->_paintingCamera = paintCam;
  controller->_brush = brush->transform();
  controller->_brushSprite = brushSprite;
  return controller;
}

}  // namespace GameMechanicsStorage::NewShapeColoring

// The older colouring's canvas: a finger that starts on a paintable shape drags a brush in front of
// an off-screen painting camera, whose quarter-resolution texture keeps every stroke; shapes show
// their colour where that texture is painted.
#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Rect.h"
#include "engine/core/Vec3.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"

namespace engine {
class Camera;
class GameObject;
class Transform;
}  // namespace engine

namespace GameMechanicsStorage::ShapeColoring {

class PaintingCanvas : public engine::Component {
 public:
  static constexpr const char* FigureTag = "Player";
  static constexpr float BrushOffsetZ = 10;
  static constexpr float PrintTextureScaleKoef = 0.25f;

  engine::Event<> OnStartInput;
  engine::Event<> OnEndInput;

  engine::Camera* _mainCamera = nullptr;
  engine::Camera* _paintingCamera = nullptr;
  engine::GameObject* _cameraCleaner = nullptr;
  engine::Transform* _brush = nullptr;
  engine::Vec3 _brushResetPosition{5.53f, 1.36f, 10};

  engine::Camera* MainCamera() const { return _mainCamera; }
  void SetMainCamera(engine::Camera* camera) { _mainCamera = camera; }
  engine::Camera* PaintingCamera() const { return _paintingCamera; }
  void SetPaintingCamera(engine::Camera* camera) { _paintingCamera = camera; }
  engine::RenderTexture* PaintingTexture() const { return _texture.get(); }
  bool IsDragging() const { return _dragingActive; }

  // A fresh painting texture, a quarter of the screen each way, becomes the painting camera's target.
  void Init();
  void SetState(bool state);
  void SetBrushState(bool state);
  // Wipes the painting and puts the brush back.
  void Reset();
  // A copy of `rect` (normalised to the painting texture) as opaque pixels, bottom row first; the
  // rectangle is cut to the texture, and an empty one (or no painting to read) gives no texture.
  std::unique_ptr<engine::Texture> GetScreenshot(engine::Rect rect);
  // Renders the painting camera once, now; false without a renderer.
  bool RenderPaintingCamera();

  void StartInput(engine::Vec3 position);
  void ProcessInput(engine::Vec3 position);
  void EndInput(engine::Vec3 position);
  void TouchInputMethod();
  void MouseInputMethod();

  void Update() override { TouchInputMethod(); }
  void OnDestroy() override;

 private:
  void InnerReset();

  std::unique_ptr<engine::RenderTexture> _texture;
  bool _dragingActive = false;
};

}  // namespace GameMechanicsStorage::ShapeColoring

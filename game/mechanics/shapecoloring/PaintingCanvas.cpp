/*
 * Turns a finger drag into brush movement and keeps the result in a texture that it owns and the
 * painting camera draws into. StartInput decides by raycast whether a press counts, ProcessInput
 * moves the brush only for such a press, and EndInput tells listeners that the stroke is over.
 * Init must run before GetScreenshot, and before a Shape is set up, because the shape is handed
 * the current texture.
 */
#include "game/mechanics/shapecoloring/PaintingCanvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"

namespace GameMechanicsStorage::ShapeColoring {

void PaintingCanvas::Init() {
  // A 1080 by 1920 screen gives a 270 by 480 texture. The lower bound of 1 keeps both sides valid
  // on a tiny or zero-sized screen.
  const int w = std::max(1, static_cast<int>(std::lround(engine::Screen::width() * PrintTextureScaleKoef)));
  const int h = std::max(1, static_cast<int>(std::lround(engine::Screen::height() * PrintTextureScaleKoef)));
  // The camera holds a plain pointer, so it lets go of the old texture before the assignment below
  // frees it. A target set by someone else is left alone.
  if (_paintingCamera && _paintingCamera->targetTexture == _texture.get()) _paintingCamera->targetTexture = nullptr;
  _texture = std::make_unique<engine::RenderTexture>(w, h);
  // A new texture starts unpainted, whatever the GPU hands out.
  _texture->Clear(engine::Color::White());
  if (_paintingCamera) _paintingCamera->targetTexture = _texture.get();
}

void PaintingCanvas::OnDestroy() {
  // The texture is freed along with this component while the camera may live on, so the camera
  // must not keep pointing at it.
  if (_paintingCamera && _paintingCamera->targetTexture == _texture.get()) _paintingCamera->targetTexture = nullptr;
}

void PaintingCanvas::SetState(bool state) { gameObject()->SetActive(state); }

void PaintingCanvas::SetBrushState(bool state) {
  if (_brush) _brush->gameObject()->SetActive(state);
}

bool PaintingCanvas::RenderPaintingCamera() {
  engine::Renderer* renderer = engine::Renderer::Current();
  if (!renderer || !_paintingCamera || !_paintingCamera->targetTexture) return false;
  renderer->RenderCamera(*_paintingCamera);
  return true;
}

void PaintingCanvas::Reset() {
  if (gameObject()->activeInHierarchy()) {
    InnerReset();
    return;
  }
  // An inactive canvas is switched on just for the wipe and is off again when Reset returns.
  SetState(true);
  InnerReset();
  SetState(false);
}

// The cleaner is active for exactly one render, which is what wipes the texture. The render has to
// stay between the two SetActive calls, and without a renderer nothing is wiped.
void PaintingCanvas::InnerReset() {
  if (_cameraCleaner) _cameraCleaner->SetActive(true);
  RenderPaintingCamera();
  if (_cameraCleaner) _cameraCleaner->SetActive(false);
  if (_brush) _brush->SetLocalPosition(_brushResetPosition);
}

std::unique_ptr<engine::Texture> PaintingCanvas::GetScreenshot(engine::Rect rect) {
  if (!_texture) {
    engine::Log::Warning("PaintingCanvas: no painting texture to read; Init was not called");
    return nullptr;
  }
  const int W = _texture->width(), H = _texture->height();
  // Fractions cut towards zero, then the rectangle is kept inside the texture.
  auto cut = [](float v) { return std::isfinite(v) ? static_cast<int>(v) : 0; };
  // On a 270 by 480 texture, x 0.75 and width 0.5 become column 202 and 135 columns, cut to the 68
  // that remain. The origin is clamped first because the size limits depend on it.
  const int x = std::clamp(cut(rect.x * W), 0, W);
  const int y = std::clamp(cut(rect.y * H), 0, H);
  const int w = std::clamp(cut(rect.width * W), 0, W - x);
  const int h = std::clamp(cut(rect.height * H), 0, H - y);
  if (w <= 0 || h <= 0) return nullptr;
  auto shot = std::make_unique<engine::Texture>(w, h, engine::Color32{0, 0, 0, 255});
  if (!_texture->ReadPixels({x, y, w, h}, *shot, 0, 0)) return nullptr;
  // The copy has no alpha: every pixel reads as opaque.
  for (int row = 0; row < h; ++row)
    for (int col = 0; col < w; ++col) {
      // Shape::IsComplete compares whole pixels with opaque black, so any other alpha would make
      // painted pixels go uncounted.
      engine::Color32 c = shot->GetPixel(col, row);
      c.a = 255;
      shot->SetPixel(col, row, c);
    }
  return shot;
}

void PaintingCanvas::StartInput(engine::Vec3 position) {
  if (!_mainCamera) return;
  const engine::Vec3 world = _mainCamera->ScreenToWorldPoint({position.x, position.y, 0});
  engine::RaycastHit hit;
  // Each press overwrites the flag, so one that misses the tagged figures stays ignored even if
  // the finger later slides onto one.
  _dragingActive = engine::Physics::Raycast(world, engine::Physics::kForward, hit) && hit.gameObject() &&
                   hit.gameObject()->CompareTag(FigureTag);
  if (_dragingActive) OnStartInput.Invoke();
}

void PaintingCanvas::ProcessInput(engine::Vec3 position) {
  // The figure is not tested again here: a drag that began on it keeps moving the brush after
  // leaving its outline.
  if (!_dragingActive || !_mainCamera || !_brush) return;
  _brush->SetPosition(_mainCamera->ScreenToWorldPoint({position.x, position.y, BrushOffsetZ}));
}

void PaintingCanvas::EndInput(engine::Vec3) {
  if (_dragingActive) OnEndInput.Invoke();
}

void PaintingCanvas::TouchInputMethod() {
  if (engine::Input::touchCount() <= 0) return;
  const engine::Touch touch = engine::Input::GetTouch(0);
  const engine::Vec3 p{touch.position.x, touch.position.y, 0};
  switch (touch.phase) {
    case engine::TouchPhase::Began: StartInput(p); break;
    case engine::TouchPhase::Moved:
    case engine::TouchPhase::Stationary: ProcessInput(p); break;
    // A cancelled touch ends the stroke like a lifted finger, so listeners still get to check the
    // painting.
    case engine::TouchPhase::Ended:
    case engine::TouchPhase::Canceled: EndInput(p); break;
  }
}

void PaintingCanvas::MouseInputMethod() {
  using engine::Input;
  const engine::Vec3 p = Input::mousePosition();
  // The button also reads as held on the frame it goes down, so the press must be tested first or
  // StartInput would be missed.
  if (Input::GetMouseButtonDown(0)) StartInput(p);
  else if (Input::GetMouseButton(0)) ProcessInput(p);
  else if (Input::GetMouseButtonUp(0)) EndInput(p);
}

}  // namespace GameMechanicsStorage::ShapeColoring

/*
 * Watches how much of its own rectangle on the painting canvas has been painted and finishes the
 * shape once the share is large enough. Init works out that rectangle, gives the same numbers to
 * the figure's material and subscribes to the end of each stroke. CheckComplete runs from there
 * and from an optional timer. The first success stops both, raises OnPreComplete at once and calls
 * Complete after a delay.
 */
#include "game/mechanics/shapecoloring/Shape.h"

#include "app/sprites/SpriteRendererExtensions.h"
#include "engine/core/CurrentWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/mechanics/shapecoloring/PaintingCanvas.h"
#include "game/mechanics/shapecoloring/ShapeFigurePlane.h"

namespace GameMechanicsStorage::ShapeColoring {

void Shape::Init(engine::Color color) {
  _color = color;
  _completed = false;
  if (!_paintingCanvas) {
    engine::Log::Error("Shape: '" + gameObject()->name() + "' has no painting canvas; it cannot be painted");
    return;
  }
  // A repeated Init first drops the earlier subscription and timer, so checks do not pile up.
  Unsubscribe();
  _strokeHandle = _paintingCanvas->OnEndInput.Add([this] { CheckComplete(); }, this);
  // The imprint sprite is still enabled during this render and goes off only afterwards, so the
  // order of the two lines matters.
  _paintingCanvas->RenderPaintingCamera();
  if (_imprintSprite) _imprintSprite->SetEnabled(false);

  engine::Vec3 size{};
  if (_imprintSprite) size = _imprintSprite->bounds().extents * 2;
  engine::Camera* painting = _paintingCanvas->PaintingCamera();
  const float E = painting ? painting->HalfWidth() * 2 : 1, F = painting ? painting->HalfHeight() * 2 : 1;
  // The zone is the imprint's share of the camera's view, centred in it. An imprint of 4 by 6
  // units in a view of 16 by 12 gives a 0.25, b 0.5, x 0.375 and y 0.25. A view without size gives
  // an empty zone, which can't be completed.
  const float a = E > 0 ? size.x / E : 0, b = F > 0 ? size.y / F : 0;
  const float x = (1 - a) / 2, y = (1 - b) / 2;
  _paintingRect = {x, y, a, b};

  if (_figurePlane) {
    ShapeFigureMaterial& m = _figurePlane->material;
    m.SetVector("_VisibleZone", {a, b});
    m.SetVector("_Offset", {x, y});
    m.SetColor("_Color", color);
    m.SetTexture("_Shape", _texture2D);
    m.SetTexture("_ColoredZone", _paintingCanvas->PaintingTexture());
    _figurePlane->Follow(painting);
    _figurePlane->transform()->SetLocalScale({size.x, size.y, 1});
  }
  if (_boxCollider) {
    const engine::Vec3 s = size * _colliderScaleKoef;
    _boxCollider->size = {s.x, s.y, _boxCollider->size.z};
  }
  // With a rate of zero or less, only the end of a stroke triggers a check.
  if (_checkCompleteRate > 0) _periodic = StartCoroutine(Periodic());
}

// The loop has no exit of its own; Unsubscribe stops it.
engine::Coroutine Shape::Periodic() {
  for (;;) {
    co_await engine::WaitForSeconds{_checkCompleteRate};
    CheckComplete();
  }
}

bool Shape::IsComplete() {
  if (!_paintingCanvas) return false;
  std::unique_ptr<engine::Texture> shot = _paintingCanvas->GetScreenshot(_paintingRect);
  if (!shot) return false;
  const int w = shot->width(), h = shot->height();
  if (w <= 0 || h <= 0) return false;
  long black = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (shot->GetPixel(x, y) == engine::Color32{0, 0, 0, 255}) ++black;
  const double all = static_cast<double>(w) * h;
  // The threshold is a fraction, not a percentage: 6000 black pixels of 8000 give 0.75, which
  // passes 0.7. The share is of the whole rectangle, not of the shape's outline, and blended greys
  // do not count.
  return _winFillingPercent <= static_cast<double>(black) / all;
}

// Clearing both ids makes repeated calls harmless, which matters because Init, CheckComplete and
// OnDestroy all come through here.
void Shape::Unsubscribe() {
  if (_periodic) StopCoroutine(_periodic);
  _periodic = 0;
  if (_paintingCanvas && _strokeHandle) _paintingCanvas->OnEndInput.Remove(_strokeHandle);
  _strokeHandle = 0;
}

void Shape::CheckComplete() {
  // The flag is tested first, which also spares a finished shape the costly pixel read.
  if (_completed || !IsComplete()) return;
  _completed = true;
  Unsubscribe();
  engine::Log::Info("Shape: '" + gameObject()->name() + "' is coloured");
  engine::GameObject* fx = nullptr;
  if (_completeFx.IsSet()) {
    fx = _completeFx.Build(transform());
    if (fx) {
      fx->transform()->SetLocalPosition({0, 0, kCompleteFxZ});
      if (auto* particles = fx->GetComponentInChildren<engine::ParticleSystem>()) particles->Play();
    }
  }
  OnPreComplete.Invoke();
  StartCoroutine(DelayedComplete(fx));
}

engine::Coroutine Shape::DelayedComplete(engine::GameObject* fx) {
  // The effect may be destroyed during the wait, so it is held by a Ref and looked up again
  // afterwards instead of being used through the raw pointer.
  engine::Ref<engine::GameObject> effect(fx);
  co_await engine::WaitForSeconds{_completeFxDelay};
  if (engine::GameObject* e = effect.get()) e->SetActive(false);
  Complete();
}

void Shape::Hide() {
  if (_figurePlane) {
    ShapeFigurePlane* plane = _figurePlane;
    const engine::Color from = _color;
    engine::tween::Value(1, 0, kHideTime,
                         [plane, from](float alpha) {
                           // The fade scales the colour's own alpha: a starting alpha of 0.8 is
                           // 0.4 halfway through. _color itself is not changed.
                           plane->material.SetColor("_Color", {from.r, from.g, from.b, from.a * alpha});
                         })
        .SetEase(engine::tween::Ease::Linear)
        .SetTarget(plane);
  }
  if (_outlineSprite) Common::SpriteRendererExtensions::SetAlpha(_outlineSprite, 0, kHideTime);
}

// The stroke handler captures this shape, so it must be removed before the shape goes away.
void Shape::OnDestroy() { Unsubscribe(); }

}  // namespace GameMechanicsStorage::ShapeColoring

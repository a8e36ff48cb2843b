// One paintable shape of the older colouring: it tells the painting where it lies, shows its
// colour where it was painted, and is done once almost all of its rectangle is painted.
#pragma once
#include <memory>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Rect.h"
#include "engine/render/Texture.h"

namespace engine {
class BoxCollider;
class SpriteRenderer;
}  // namespace engine

namespace GameMechanicsStorage::ShapeColoring {

class PaintingCanvas;
class ShapeFigurePlane;

class Shape : public engine::Component {
 public:
  static constexpr float kHideTime = 0.4f;
  // Depth of the completion effect under the shape.
  static constexpr float kCompleteFxZ = -20;

  engine::Event<> OnPreComplete;
  engine::Event<> OnComplete;

  float _winFillingPercent = 0.99f;
  float _checkCompleteRate = 1;
  engine::SpriteRenderer* _imprintSprite = nullptr;
  engine::SpriteRenderer* _outlineSprite = nullptr;
  std::shared_ptr<engine::Texture> _texture2D;
  ShapeFigurePlane* _figurePlane = nullptr;
  engine::BoxCollider* _boxCollider = nullptr;
  engine::Prefab _completeFx;
  float _completeFxDelay = 0;
  float _colliderScaleKoef = 1.1f;

  PaintingCanvas* GetPaintingCanvas() const { return _paintingCanvas; }
  void SetPaintingCanvas(PaintingCanvas* canvas) { _paintingCanvas = canvas; }
  engine::Rect PaintingRect() const { return _paintingRect; }
  engine::Color ShapeColor() const { return _color; }
  bool Completed() const { return _completed; }

  void Init(engine::Color color);
  void CheckComplete();
  // Whether enough of the shape's rectangle is painted; an empty rectangle never is.
  bool IsComplete();
  void Hide();
  void Complete() { OnComplete.Invoke(); }

  void OnDestroy() override;

 private:
  engine::Coroutine Periodic();
  engine::Coroutine DelayedComplete(engine::GameObject* fx);
  void Unsubscribe();

  PaintingCanvas* _paintingCanvas = nullptr;
  engine::Rect _paintingRect{};
  engine::Color _color = engine::Color::White();
  engine::CoroutineId _periodic = 0;
  uint64_t _strokeHandle = 0;
  bool _completed = false;
};

}  // namespace GameMechanicsStorage::ShapeColoring

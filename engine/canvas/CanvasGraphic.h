// What a canvas draws: a rectangle filling its object's CanvasRect, tinted by `color`. An image
// shows a sprite, a raw image a texture (a video frame, a render); without either the rectangle is
// filled with the colour. A graphic that is a raycast target takes the touches that land on it.
// With `preserveAspect` a picture keeps its own proportions: it is drawn as large as fits, centred
// in the rectangle, and only the part it covers takes touches.
#pragma once
#include <memory>

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/render/Renderable.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {

class CanvasRect;

class CanvasGraphic : public Renderable {
 public:
  CanvasGraphic();

  Color color = Color::White();
  bool raycastTarget = true;
  bool preserveAspect = false;

  // The largest rectangle of `aspect` (width over height) centred in `r`; `r` itself when the
  // aspect is not a positive number.
  static Rect FitAspect(Rect r, float aspect);
  // The part of `r` (the object's rectangle in any units) that the graphic covers.
  Rect Covered(Rect r) const;

  // The colour a button lays over `color` for its pressed and disabled looks.
  Color buttonTint() const { return buttonTint_; }
  void SetButtonTint(Color tint) { buttonTint_ = tint; }

  Bounds bounds() const override;

 protected:
  // The object's rectangle as a quad through its transform, `uv` the texture's part to show.
  void DrawRect(DrawList& list, Texture* texture, Vec2 uv0, Vec2 uv1);
  CanvasRect* canvasRect() const;
  // The shown picture's size in pixels; zero when there is none.
  virtual Vec2 contentPixels() const { return {}; }

 private:
  Color buttonTint_ = Color::White();
};

class CanvasImage : public CanvasGraphic {
 public:
  std::shared_ptr<Sprite> sprite;
  void Draw(DrawList& list) override;

 protected:
  Vec2 contentPixels() const override;
};

class CanvasRawImage : public CanvasGraphic {
 public:
  std::shared_ptr<Texture> texture;
  Rect uvRect{0, 0, 1, 1};
  void Draw(DrawList& list) override;

 protected:
  Vec2 contentPixels() const override;
};

}  // namespace engine

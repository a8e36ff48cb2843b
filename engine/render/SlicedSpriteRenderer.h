// A nine-patch sprite: drawn at any size, its corners keep their pixels, its edges stretch along
// one axis and its middle along both. Panels, windows and buttons of any size from one small image.
#pragma once
#include <memory>

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"
#include "engine/render/Renderable.h"
#include "engine/render/Sprite.h"

namespace engine {

struct SliceBorder {
  float left = 0, bottom = 0, right = 0, top = 0;  // pixels of the sprite
};

class SlicedSpriteRenderer : public Renderable {
 public:
  std::shared_ptr<Sprite> sprite;
  SliceBorder border;
  Vec2 size{1, 1};  // world units, centred on the sprite's pivot
  Color color = Color::White();

  void Draw(DrawList& list) override;
  Bounds bounds() const override;

  // The 4 x 4 grid positions (local, world units) and texture coordinates of the nine patches.
  struct Grid {
    float x[4], y[4], u[4], v[4];
  };
  Grid MakeGrid() const;
};

}  // namespace engine

// The quad that shows a paintable part: a unit square (its transform's scale gives its size)
// drawing its material's main texture seen through "_MaskTex" with the mode its keywords select.
// This is the quad's shader on the CPU: only the rectangle that changed since the last draw is
// composited again and sent to the GPU texture, and a change of the finish values (clamp, fill)
// redoes only the texels that depend on them.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/IntRect.h"
#include "engine/paint/MaskComposite.h"
#include "engine/paint/PixelBuffer.h"
#include "engine/render/Renderable.h"
#include "engine/render/Texture.h"
#include "game/painting/PaintingMaterial.h"

namespace GameMechanicsStorage::NewShapeColoring {

class PaintingQuad : public engine::Renderable {
 public:
  PaintingQuad();

  PaintingMaterial material;

  // The main texture changed inside `rect`.
  void MarkTextureDirty(engine::IntRect rect) { pending_ = engine::IntRect::Union(pending_, rect); }
  // Brings the screen texture up to date: the changed rectangle, or all of it when the texture,
  // the mask, the mode or a colour changed; a clamp or fill change adds the texels it reaches.
  // Returns what was composited.
  engine::IntRect Refresh();

  // The mode the enabled keyword selects (None when no keyword is on).
  engine::CompositeMode mode() const;
  // What the shader made of the main texture, composited straight into the drawn texture's pixels;
  // null before a refresh.
  const std::shared_ptr<engine::Texture>& screenTexture() const { return screen_; }

  void Draw(engine::DrawList& list) override;
  engine::Bounds bounds() const override;

 private:
  struct Shading {
    const engine::PixelBuffer* main = nullptr;
    const engine::PixelBuffer* mask = nullptr;
    engine::CompositeMode mode = engine::CompositeMode::None;
    engine::Color32 camera, fallback, fill;
    float clamp = 0;
    bool operator==(const Shading&) const = default;
  };
  const engine::PixelBuffer* MaskAtSize(const engine::PixelBuffer& mask, int width, int height);
  // Which texels a clamp or fill change reaches, by what the painting holds there.
  enum class Reach { Nothing, Weighted, WeightedOrFilled };
  Reach ReachOf(const Shading& now) const;
  // Brings the runs of reached texels up to date for the rows painted since they were found.
  void FindRuns(const engine::PixelBuffer& main, engine::CompositeMode mode, Reach reach, engine::Color32 camera);

  engine::IntRect pending_;
  // Per row, the runs of texels a finish value reaches (x, end), and the rows painted since the
  // runs were found; runs are found only when a finish value changes, never while strokes land.
  struct Run {
    int x, end;
  };
  std::vector<std::vector<Run>> runs_;
  Reach runsFor_ = Reach::Nothing;
  int staleFrom_ = 0, staleTo_ = 0;
  Shading last_;
  bool shadedOnce_ = false;
  std::shared_ptr<engine::Texture> screen_;
  // The mask resampled to the main texture's size, for parts whose textures are scaled.
  std::shared_ptr<engine::PixelBuffer> maskSource_;
  engine::PixelBuffer maskScaled_;
};

}  // namespace GameMechanicsStorage::NewShapeColoring

// Our own pictures for the idle hints and the ambient backgrounds, painted at run time from a few
// round shapes with thick dark outlines (big, round and friendly, as the art guide asks).
#pragma once
#include <memory>
#include <vector>

#include "engine/core/Color32.h"
#include "engine/core/Vec2.h"
#include "engine/render/Sprite.h"

namespace game::art {

// A union of circles and capsules (a circle swept along a segment), in pixels, bottom-left origin.
struct Blob {
  engine::Vec2 a;
  engine::Vec2 b;  // equal to `a` for a circle
  float radius = 0;
};
struct BlobLayer {
  std::vector<Blob> blobs;
  engine::Color32 fill;
  engine::Color32 outline;
  float outlinePx = 0;
};

// Later layers paint over earlier ones; edges are smoothed over one pixel.
std::shared_ptr<engine::Texture> PaintBlobs(int width, int height, const std::vector<BlobLayer>& layers);

// A pointing hand with its sleeve, fingertip at the pivot, about 1.7 units tall.
std::shared_ptr<engine::Sprite> HandSprite();
// A plain dark sheet for the hint shadow (scale it over the view).
std::shared_ptr<engine::Sprite> ShadowSprite();
// Background pieces: a sun's disc with a face and its ring of rays, a flame (pivot at its foot),
// the logs under it, a cloud, a pond and the glint that sweeps across it.
std::shared_ptr<engine::Sprite> SunDiscSprite();
std::shared_ptr<engine::Sprite> SunRaysSprite();
std::shared_ptr<engine::Sprite> FlameSprite();
std::shared_ptr<engine::Sprite> LogsSprite();
std::shared_ptr<engine::Sprite> CloudSprite();
std::shared_ptr<engine::Sprite> PondSprite();
std::shared_ptr<engine::Sprite> GlintSprite();

}  // namespace game::art

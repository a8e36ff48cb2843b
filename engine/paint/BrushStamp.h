// One brush stamp: the brush sprite rotated, scaled, tinted and alpha-blended into a part's RGBA
// buffer, as a sprite renderer drawn by the painting camera would put it there.
//
// The blend is the sprite shader's: source colour = bilinear sample x tint; out.rgb =
// src.rgb * src.a + dst.rgb * (1 - src.a); out.a = src.a + dst.a * (1 - src.a). A texel is drawn
// when its centre falls inside the sprite's rectangle. All arithmetic after placement is integer
// and exact, so every optimised path gives the same bytes.
#pragma once
#include <cstdint>

#include "engine/core/Color32.h"
#include "engine/core/IntRect.h"
#include "engine/paint/Affine2.h"
#include "engine/paint/Brush.h"
#include "engine/paint/PixelBuffer.h"
#include "engine/paint/QuadFit.h"

namespace engine {

class PaintSurface;

// Sprite coordinates are 16.16 fixed point from here on: exact to step and the same in every path.
constexpr int kStampFractionBits = 16;

// Texel (x, y) samples the sprite at (u0 + x dux + y duy, v0 + x dvx + y dvy) / 65536 sprite
// pixels; rows is a bound on the texel rows the sprite can cover (already clipped).
struct StampMapping {
  bool valid = false;
  int64_t u0 = 0, v0 = 0, dux = 0, dvx = 0, duy = 0, dvy = 0;
  int64_t spriteW = 0, spriteH = 0;  // sprite size in fixed point
  IntRect rows;
};

// Sprite pixel coordinates (origin at the sprite's bottom-left) -> texel coordinates.
Affine2 SpriteToTexel(const Brush& brush, const BrushPose& pose, const QuadFit& fit);
StampMapping MakeStampMapping(const Brush& brush, const Affine2& spriteToTexel, IntRect clip);

// Stamps into `target` (RGBA32) inside `clip`; returns the rectangle of texels it may have changed.
IntRect StampBrush(PixelBuffer& target, const Brush& brush, const Affine2& spriteToTexel, Color32 tint, IntRect clip);
// Stamps into the surface's painted buffer and adds the touched texels to its dirty rectangle.
IntRect StampBrush(PaintSurface& surface, const Brush& brush, const QuadFit& fit, const BrushPose& pose, Color32 tint);

}  // namespace engine

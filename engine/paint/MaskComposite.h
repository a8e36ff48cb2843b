// The painting quad's "shader" on the CPU: combines a part's painted buffer with its mask into the
// colouring texture the screen shows, one formula per mode. Only a given rectangle is redone, so
// a stroke costs its dirty rectangle, not the part.
//
// Per texel, with P the painted texel, M the mask texel, D "_ColorDefault", K "_ColorCamera":
//   painted   P differs from K in any byte (green modes: always, by weight)
//   weight w  colour modes: P.a where painted, else 0; AlphaToTexture/TextureToAlpha: 255 - P.g
//   clamp     w' = w + (255 - w) x "_ForceClampValue" where w > 0: strokes turn solid as the part
//             finishes
//   fill      s = F.a x "_ForceClampValue", F the part's fill colour: in the colour modes an
//             unpainted texel goes D -> (F.rgb, opaque) by s (ColorAndTexture shades F by M), so
//             a finished part has no gaps; with no fill colour (F.a 0) it stays unpainted. A
//             painted texel short of opaque (a stroke's rim, blended over K) swaps that K share
//             for F: P.rgb + (F.rgb - K.rgb) x (255 - P.a) x s, so rims don't stay pale
//   None              P as it is
//   OnlyColor         painted ? (P.rgb, w') : D
//   OnlyTexture,
//   AlphaToTexture    D -> (M.rgb, opaque) by w'   (painting reveals the mask's picture)
//   TextureToAlpha    (M.rgb, opaque) -> D by w'   (painting wipes the picture away)
//   TextureToTexture  (M.rgb, opaque) -> (P.rgb, opaque) by w'
//   ColorAndTexture   painted ? (P.rgb x M.rgb, w') : D
// and the alpha is then multiplied by M.a and "_ForceAlphaValue". Output is straight alpha.
#pragma once
#include <cstdint>

#include "engine/core/Color32.h"
#include "engine/core/IntRect.h"
#include "engine/paint/CompositeMode.h"
#include "engine/paint/PixelBuffer.h"

namespace engine {

class PaintSurface;

struct CompositeParams {
  Color32 cameraColor{255, 255, 255, 3};   // "_ColorCamera": what the painted buffer was cleared to
  Color32 defaultColor{255, 255, 255, 3};  // "_ColorDefault": shown where nothing is painted
  float forceAlpha = 1.0f;                 // "_ForceAlphaValue", 0..1
  float forceClamp = 0.0f;                 // "_ForceClampValue", 0..1
  Color32 fillColor{0, 0, 0, 0};           // what the gaps become as the clamp rises; clear: none
};

bool IsKnownCompositeMode(int mode);

// Which row code composites: the widest this CPU runs (the default), or the four-texel blocks every
// target builds. Both give the same bytes; tests hold each of them to that. Returns the kind before.
enum class CompositeRowKind { Widest, Portable };
CompositeRowKind SetCompositeRowKind(CompositeRowKind kind);

// Writes `out` inside `rect` from `painted` and `mask`: all three RGBA32 of one size; otherwise
// nothing is written and false is returned (logged). An unknown mode composites as None (logged).
bool Composite(const PixelBuffer& painted, const PixelBuffer& mask, PixelBuffer& out, CompositeMode mode,
               const CompositeParams& params, IntRect rect);
// The same into RGBA rows of the painted buffer's size at `out`, `outStride` bytes apart: lets a
// texture's own pixels be the output, so no second copy of the part is kept.
bool Composite(const PixelBuffer& painted, const PixelBuffer& mask, uint8_t* out, size_t outStride, CompositeMode mode,
               const CompositeParams& params, IntRect rect);
// Re-composites the surface's dirty rectangle and returns it (the part of the texture to upload);
// an empty rectangle when nothing was dirty or the mask doesn't fit (the dirt is then kept).
IntRect CompositeDirty(PaintSurface& surface, const PixelBuffer& mask, CompositeMode mode,
                       const CompositeParams& params);

// `src` sampled at `width` x `height`, each texel taking the source texel under its centre: the mask
// of a part whose textures are scaled. Never reads outside `src`.
PixelBuffer ResampleNearest(const PixelBuffer& src, int width, int height);

}  // namespace engine

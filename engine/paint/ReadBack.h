// The read-back of a part's painted buffer into its progress buffer, in the byte order a read-back
// texture's raw pixels have (alpha, red, green, blue): the whole buffer, or only what changed.
#pragma once
#include "engine/core/IntRect.h"
#include "engine/paint/PixelBuffer.h"

namespace engine {

// `progress` becomes an ARGB32 copy of `painted` (RGBA32), reallocated when its size or format
// differs. A painted buffer in another format leaves `progress` as it was (logged); false then.
bool ReadBack(const PixelBuffer& painted, PixelBuffer& progress);
// The same inside `rect` only (clipped to the buffer); the rest of `progress` keeps what it held.
// A `progress` of another size or format is reallocated and read back whole, so it never holds
// texels that were never read.
bool ReadBack(const PixelBuffer& painted, PixelBuffer& progress, IntRect rect);

}  // namespace engine

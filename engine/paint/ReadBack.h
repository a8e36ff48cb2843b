// The read-back of a part's painted buffer into its progress buffer: the whole buffer, in the
// byte order a read-back texture's raw pixels have (alpha, red, green, blue).
#pragma once
#include "engine/paint/PixelBuffer.h"

namespace engine {

// `progress` becomes an ARGB32 copy of `painted` (RGBA32), reallocated when its size or format
// differs. A painted buffer in another format leaves `progress` as it was (logged); false then.
bool ReadBack(const PixelBuffer& painted, PixelBuffer& progress);

}  // namespace engine

// The colour a child painted a part with most: a finished part fills its gaps with it.
#pragma once
#include <optional>

#include "engine/core/Color32.h"
#include "engine/paint/PixelBuffer.h"

namespace engine {

// The opaque colour (red, green, blue) that covers the most texels of `painted` that are painted
// (differ from `notPainted` in any byte) and inside `mask` (alpha above 0); a tie goes to the
// colour that reached the count first in row order. Nothing when no texel is painted or the two sizes differ (logged).
std::optional<Color32> MostUsedColor(const PixelBuffer& painted, const PixelBuffer& mask, Color32 notPainted);

}  // namespace engine

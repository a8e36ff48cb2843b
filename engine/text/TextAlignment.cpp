/*
 * Converts alignments to box fractions and to names by using the enum value as an index, so kNames
 * must keep the enum's order.
 */
#include "engine/text/TextAlignment.h"

#include <array>

namespace engine {
namespace {
constexpr std::array<const char*, 9> kNames = {"TopLeft", "Top",        "TopRight", "Left",       "Center",
                                               "Right",   "BottomLeft", "Bottom",   "BottomRight"};
}  // namespace

// Values run row by row, three to a row: Right is 5, so 5 % 3 = 2 gives 1 here and 5 / 3 = 1 gives
// 0.5 below.
float HorizontalFactor(TextAlignment a) { return (static_cast<int>(a) % 3) * 0.5f; }
float VerticalFactor(TextAlignment a) { return (static_cast<int>(a) / 3) * 0.5f; }

std::string ToString(TextAlignment a) { return kNames[static_cast<size_t>(a)]; }

std::optional<TextAlignment> TextAlignmentFromName(std::string_view name) {
  for (size_t i = 0; i < kNames.size(); ++i)
    if (name == kNames[i]) return static_cast<TextAlignment>(i);
  return std::nullopt;
}

}  // namespace engine

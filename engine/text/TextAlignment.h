// Where a label puts its text inside its box: one of nine places. The names ("TopLeft", "Center",
// "Right"...) are what layout code reads and what right-to-left mirroring rewrites.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class TextAlignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// 0 left, 0.5 centre, 1 right; and 0 top, 0.5 middle, 1 bottom.
float HorizontalFactor(TextAlignment a);
float VerticalFactor(TextAlignment a);
std::string ToString(TextAlignment a);
// Nothing for a name that is none of the nine.
std::optional<TextAlignment> TextAlignmentFromName(std::string_view name);

}  // namespace engine

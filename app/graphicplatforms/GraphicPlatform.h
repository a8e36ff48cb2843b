// The two art sets the app ships: the normal one and the double-resolution one. A value's name is
// also the suffix of its atlases' names.
#pragma once
#include <array>

#include "app/enums/StringEnumConverter.h"

namespace GraphicPlatforms {

enum class GraphicPlatform { x1 = 0, x2 = 1 };

constexpr auto EnumNamesOf(GraphicPlatform) {
  using Common::Utils::EnumName;
  return std::array{EnumName{GraphicPlatform::x1, "x1"}, EnumName{GraphicPlatform::x2, "x2"}};
}

}  // namespace GraphicPlatforms

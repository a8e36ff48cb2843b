// What the colouring scene draws: the character itself or one of its items.
#pragma once
#include <array>

#include "app/enums/StringEnumConverter.h"

enum class DrawMode { None = 0, Character = 1, Item = 2 };

constexpr auto EnumNamesOf(DrawMode) {
  using N = Common::Utils::EnumName<DrawMode>;
  return std::array{N{DrawMode::None, "None"}, N{DrawMode::Character, "Character"}, N{DrawMode::Item, "Item"}};
}

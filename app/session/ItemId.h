// The colouring items of a character.
#pragma once
#include <array>

#include "app/enums/StringEnumConverter.h"

// None is zero, so a value-initialised ItemId names no item.
enum class ItemId { None = 0, Item1 = 1, Item2 = 2, Item3 = 3, Item4 = 4, Item5 = 5 };

// Only the argument's type matters, as it selects the overload. An added item needs its own row.
constexpr auto EnumNamesOf(ItemId) {
  using N = Common::Utils::EnumName<ItemId>;
  return std::array{N{ItemId::None, "None"},   N{ItemId::Item1, "Item1"}, N{ItemId::Item2, "Item2"},
                    N{ItemId::Item3, "Item3"}, N{ItemId::Item4, "Item4"}, N{ItemId::Item5, "Item5"}};
}

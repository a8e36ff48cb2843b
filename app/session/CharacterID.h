// The character roster; the value names are also part of resource names and analytics texts.
#pragma once
#include <array>

#include "app/enums/StringEnumConverter.h"

enum class CharacterID { None = 0, Vorlo = 1, Tumik = 2, Plinn = 3, Reeva = 4, Gobbi = 5 };

constexpr auto EnumNamesOf(CharacterID) {
  using N = Common::Utils::EnumName<CharacterID>;
  return std::array{N{CharacterID::None, "None"},   N{CharacterID::Vorlo, "Vorlo"}, N{CharacterID::Tumik, "Tumik"},
                    N{CharacterID::Plinn, "Plinn"}, N{CharacterID::Reeva, "Reeva"}, N{CharacterID::Gobbi, "Gobbi"}};
}

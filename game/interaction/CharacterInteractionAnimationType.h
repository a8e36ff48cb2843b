// The three ways a character plays in the interaction scene, in the order the animation button
// runs them; None is the state before the first.
#pragma once
#include <array>

#include "app/enums/StringEnumConverter.h"

enum class CharacterInteractionAnimationType {
  None = 0,
  CharacerWithItem = 1,
  ItemWithBackground = 2,
  CharacterWithBackground = 3
};

constexpr auto EnumNamesOf(CharacterInteractionAnimationType) {
  using T = CharacterInteractionAnimationType;
  using N = Common::Utils::EnumName<T>;
  return std::array{N{T::None, "None"}, N{T::CharacerWithItem, "CharacerWithItem"},
                    N{T::ItemWithBackground, "ItemWithBackground"},
                    N{T::CharacterWithBackground, "CharacterWithBackground"}};
}

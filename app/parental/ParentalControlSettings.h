// How this app gates what leaves it: the show mode its own link buttons and the cross-promotion
// framework pass, and whether the question is asked in every build.
#pragma once
#include "app/parental/IParentalControl.h"

namespace ParentalControl {

struct ParentalControlSettings {
  static constexpr ParentalControlShowMode AppParentalControlShowMode = ParentalControlShowMode::Zlk;
  static constexpr ParentalControlShowMode ZlkParentalControlShowMode = ParentalControlShowMode::Zlk;
  static constexpr bool IsParentalControlForcedOn = true;
};

}  // namespace ParentalControl

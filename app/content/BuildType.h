// The build variants of the app.
#pragma once
#include <array>

#include "app/enums/StringEnumConverter.h"

enum class BuildType { Freemium = 0, Premium = 1, AdsOnly = 2 };

// The unnamed argument only selects this overload by type. A variant added to the enum needs its
// own row here.
constexpr auto EnumNamesOf(BuildType) {
  using N = Common::Utils::EnumName<BuildType>;
  return std::array{N{BuildType::Freemium, "Freemium"}, N{BuildType::Premium, "Premium"},
                    N{BuildType::AdsOnly, "AdsOnly"}};
}

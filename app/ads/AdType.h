// The three ad types the app shows; their value names are written into logs and analytics as text.
// A document's name or number that is no value reads as Unknown.
#pragma once
#include <array>

#include "app/enums/DefaultUnknownEnumConverter.h"
#include "app/enums/StringEnumConverter.h"

namespace Advertisment {

enum class AdType { Unknown = 0, Banner = 1, Interstitial = 2, Rewarded = 3 };

constexpr auto EnumNamesOf(AdType) {
  using N = Common::Utils::EnumName<AdType>;
  return std::array{N{AdType::Unknown, "Unknown"}, N{AdType::Banner, "Banner"}, N{AdType::Interstitial, "Interstitial"},
                    N{AdType::Rewarded, "Rewarded"}};
}
constexpr Common::Utils::DefaultUnknownEnumConverter EnumConverterOf(AdType) { return {}; }

}  // namespace Advertisment

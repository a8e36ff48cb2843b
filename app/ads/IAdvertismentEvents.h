// What the app-level ads controller announces about its ads, for those who count or report them
// (the analytics user properties and the ads events group). Nothing implements it yet; its
// listeners look it up and wait for an implementation when none is bound.
#pragma once
#include <array>
#include <string>

#include "app/enums/DefaultUnknownEnumConverter.h"
#include "app/enums/StringEnumConverter.h"
#include "engine/core/Event.h"

namespace Advertisment {

enum class AdType { Unknown = 0, Banner = 1, Interstitial = 2, Rewarded = 3 };

constexpr auto EnumNamesOf(AdType) {
  using N = Common::Utils::EnumName<AdType>;
  return std::array{N{AdType::Unknown, "Unknown"}, N{AdType::Banner, "Banner"}, N{AdType::Interstitial, "Interstitial"},
                    N{AdType::Rewarded, "Rewarded"}};
}
// A document naming an ad kind we do not know reads it as Unknown instead of failing.
constexpr Common::Utils::DefaultUnknownEnumConverter EnumConverterOf(AdType) { return {}; }

class IAdvertismentEvents {
 public:
  virtual ~IAdvertismentEvents() = default;
  // An ad was shown: the ad behaviour's id, its type and the placement's tag (may be empty).
  engine::Event<std::string, AdType, std::string> OnShowed;
  // An ad was tapped: the ad behaviour's id and its type.
  engine::Event<std::string, AdType> OnClicked;
};

}  // namespace Advertisment

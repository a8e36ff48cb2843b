// What the app-level ads controller announces about its ads, for those who count or report them
// (the analytics user properties and the ads events group). `AdvertismentController` (ads/)
// implements it and raises both events on the main thread only.
#pragma once
#include <string>

#include "app/ads/AdType.h"
#include "engine/core/Event.h"

namespace Advertisment {

class IAdvertismentEvents {
 public:
  virtual ~IAdvertismentEvents() = default;
  // An ad was shown: the ad behaviour's id, its type and the placement's tag (may be empty).
  engine::Event<std::string, AdType, std::string> OnShowed;
  // An ad was tapped: the ad behaviour's id and its type.
  engine::Event<std::string, AdType> OnClicked;
};

}  // namespace Advertisment

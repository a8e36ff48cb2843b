// The app's side of the iPhone's advertising-identifier request, which this player does not have:
// asking does nothing.
#pragma once
#include "app/ads/INativeAdsService.h"

namespace Native::iOS::Ads {

class IosAdsService : public ZLK::Mediation::INativeAdsService {
 public:
  void RequestIdfa() override {}
};

}  // namespace Native::iOS::Ads

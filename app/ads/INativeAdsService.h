// The platform's own ad services the mediation may ask for.
#pragma once

namespace ZLK::Mediation {

class INativeAdsService {
 public:
  virtual ~INativeAdsService() = default;
  // Asks the platform for the advertising identifier.
  virtual void RequestIdfa() = 0;
};

}  // namespace ZLK::Mediation

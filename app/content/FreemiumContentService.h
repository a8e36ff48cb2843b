// The variant this app ships as: everything open, advertising as the build sets it.
#pragma once
#include "app/content/AbstractPremiumContentService.h"
#include "engine/di/Container.h"

namespace Common::ContentService {

class FreemiumContentService : public AbstractPremiumContentService {
 public:
  using Interfaces = engine::di::Types<IContentService>;

  // The build setting: whether advertising may load and show.
  static constexpr bool kAdsEnabled = true;

  explicit FreemiumContentService(bool adsEnabled = kAdsEnabled) : _adsEnabled(adsEnabled) {}

  ::BuildType BuildType() const override { return ::BuildType::Freemium; }
  bool IsUnlockAll() const override { return true; }
  bool AdsEnabled() const override { return _adsEnabled; }

 private:
  bool _adsEnabled;
};

}  // namespace Common::ContentService

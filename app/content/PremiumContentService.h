// The paid variant: everything open, no advertising. Not bound in this build.
#pragma once
#include "app/content/AbstractPremiumContentService.h"
#include "engine/di/Container.h"

namespace Common::ContentService {

class PremiumContentService : public AbstractPremiumContentService {
 public:
  using Interfaces = engine::di::Types<IContentService>;

  ::BuildType BuildType() const override { return ::BuildType::Premium; }
  bool IsUnlockAll() const override { return true; }
  bool AdsEnabled() const override { return false; }
};

}  // namespace Common::ContentService

// What the rest of the app asks about this build: its variant, whether every character and item
// is open, and whether advertising may run. The answers hold for the whole run.
#pragma once
#include "app/content/BuildType.h"
#include "engine/core/Event.h"

namespace Common::ContentService {

class IContentService {
 public:
  virtual ~IContentService() = default;

  engine::Event<> OnUnlockAll;
  engine::Event<> OnAdsDisabled;

  virtual ::BuildType BuildType() const = 0;
  virtual bool IsUnlockAll() const = 0;
  virtual bool AdsEnabled() const = 0;
};

}  // namespace Common::ContentService

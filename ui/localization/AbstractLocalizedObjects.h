// Base of the components that show localized content: they follow the controller's language event
// while enabled and refresh at once when enabled, so a disabled one catches up when it comes back.
#pragma once
#include <string>

#include "app/localization/ILocalizationController.h"
#include "engine/core/Component.h"

namespace Localization {

class AbstractLocalizedObjects : public engine::Component {
 public:
  void Inject(engine::di::Container& c) override;
  void OnEnable() override;
  void OnDisable() override;

  virtual void Refresh(const std::string& languageCode) = 0;

  // Set by the container; tests and builders without one may set it directly.
  ILocalizationController* _localizationController = nullptr;

 private:
  bool _subscribed = false;
};

// Languages whose lines run right to left: the Arabic ones that get the Arabic preparation
// (IsArabic) and Hebrew, which needs only the direction.
bool IsRightToLeftLanguage(const std::string& languageCode);

}  // namespace Localization

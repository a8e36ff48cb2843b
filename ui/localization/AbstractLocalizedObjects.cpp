/*
 * Ties a localized component to the controller: Inject finds it, OnEnable subscribes and calls the
 * derived Refresh with the current code, and OnDisable removes the handler by its owner.
 */
#include "ui/localization/AbstractLocalizedObjects.h"

#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"

namespace Localization {

void AbstractLocalizedObjects::Inject(engine::di::Container& c) {
  _localizationController = c.TryResolve<ILocalizationController>();
}

void AbstractLocalizedObjects::OnEnable() {
  if (!_localizationController) {
    engine::Log::Warning("localization: '" + gameObject()->name() +
                         "' has no localization controller; its content stays as built");
    return;
  }
  // A repeated OnEnable refreshes again but adds no second handler.
  if (!_subscribed) {
    _localizationController->OnLocalizationChange.Add([this](const std::string& code) { Refresh(code); }, this);
    _subscribed = true;
  }
  Refresh(_localizationController->CurrentLanguageCode());
}

void AbstractLocalizedObjects::OnDisable() {
  if (_subscribed && _localizationController) _localizationController->OnLocalizationChange.RemoveOwner(this);
  _subscribed = false;
}

bool IsRightToLeftLanguage(const std::string& languageCode) {
  // Only the part before the first hyphen counts: "ar-eg" gives "ar", and a code without a hyphen
  // is taken whole. The comparison is case-sensitive.
  std::string primary = languageCode.substr(0, languageCode.find('-'));
  return primary == "ar" || primary == "fa" || primary == "he" || primary == "iw";
}

}  // namespace Localization

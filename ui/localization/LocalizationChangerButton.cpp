/*
 * While enabled, the button compares each announced language code with its own and sets its tint
 * and objects to match. A press only asks the controller for the language; the look changes when
 * OnLocalizationChanged runs.
 */
#include "ui/localization/LocalizationChangerButton.h"

#include "engine/core/Log.h"
#include "engine/di/Container.h"

namespace Localization {

void LocalizationChangerButton::Inject(engine::di::Container& c) {
  // The base class needs its own Inject, OnEnable and OnDisable calls, since these overrides
  // replace them.
  AbstractButton::Inject(c);
  _localizationController = c.TryResolve<ILocalizationController>();
}

void LocalizationChangerButton::OnEnable() {
  AbstractButton::OnEnable();
  if (!_localizationController) {
    engine::Log::Warning("LocalizationChangerButton \"" + _localizationCode + "\": no localization controller");
    return;
  }
  if (!_subscribed) {
    _localizationController->OnLocalizationChange.Add([this](const std::string& code) { OnLocalizationChanged(code); },
                                                      this);
    _subscribed = true;
  }
  // Sets the look at once, because changes made while the button was disabled were not heard.
  OnLocalizationChanged(_localizationController->CurrentLanguageCode());
}

void LocalizationChangerButton::OnDisable() {
  AbstractButton::OnDisable();
  if (_subscribed && _localizationController) _localizationController->OnLocalizationChange.RemoveOwner(this);
  _subscribed = false;
}

void LocalizationChangerButton::OnLocalizationChanged(const std::string& languageCode) {
  // Whole codes are compared, so an "en" button stays inactive under "en-gb".
  const bool active = languageCode == _localizationCode;
  if (_stateSprite) _stateSprite->SetColorValue((active ? _activeColor : _inactiveColor).ToColor());
  for (engine::GameObject* go : _activeStateObjects)
    if (go) go->SetActive(active);
  // Runs after the active list, so an object placed in both lists ends in the state set here.
  for (engine::GameObject* go : _inativeStateObjects)
    if (go) go->SetActive(!active);
}

void LocalizationChangerButton::ButtonAction() {
  if (!_localizationController) return;
  if (_localizationCode != _localizationController->CurrentLanguageCode())
    _localizationController->LocalizationChange(_localizationCode, true);
}

}  // namespace Localization

// Binds the localization controller, made at once so the first scene already has its language.
// Only the controller's interface is bound: the container must not initialise it.
#pragma once
#include "app/localization/ILocalizationController.h"
#include "engine/di/Container.h"

namespace LocalizationInstaller {

template <typename T>
void Install(engine::di::Container& c) {
  c.BindAs<T, Localization::ILocalizationController>().NonLazy();
}

// With the setter that hands every language change to analytics.
template <typename T>
void Install(engine::di::Container& c, typename T::LanguagePropertySetter analyticsUserProperties) {
  c.BindAs<T, Localization::ILocalizationController>().FromNew(std::move(analyticsUserProperties)).NonLazy();
}

}  // namespace LocalizationInstaller

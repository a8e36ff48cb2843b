/*
 * Start and the language event both lead to StartRebuild, whose coroutine runs the derived class's
 * Rebuild and then OnRebuild. The event subscription follows the enabled state, and _subscribed
 * keeps it to one handler however often Subscribe is called.
 */
#include "ui/layout/AbstractTextFormater.h"

#include "app/localization/ILocalizationController.h"
#include "engine/di/Container.h"

namespace Common::Formating::Text {

void AbstractTextFormater::SetLocalizationChange(engine::Event<std::string>* onLocalizationChange) {
  // Must run before the pointer changes: the handler is removed through the old event, which would
  // otherwise keep a callback to this object.
  Unsubscribe();
  _onLocalizationChange = onLocalizationChange;
  // While disabled only the pointer is stored; OnEnable subscribes later.
  if (IsActiveAndEnabled()) Subscribe();
}

void AbstractTextFormater::Inject(engine::di::Container& c) {
  if (auto* controller = c.TryResolve<Localization::ILocalizationController>())
    SetLocalizationChange(&controller->OnLocalizationChange);
}

void AbstractTextFormater::Subscribe() {
  if (_subscribed || !_onLocalizationChange) return;
  _onLocalizationChange->Add([this](const std::string& code) { LocalizationChangeHandler(code); }, this);
  _subscribed = true;
}

void AbstractTextFormater::Unsubscribe() {
  if (_subscribed && _onLocalizationChange) _onLocalizationChange->RemoveOwner(this);
  _subscribed = false;
}

void AbstractTextFormater::OnEnable() { Subscribe(); }

void AbstractTextFormater::OnDisable() { Unsubscribe(); }

void AbstractTextFormater::Start() { StartRebuild(); }

void AbstractTextFormater::LocalizationChangeHandler(const std::string&) { StartRebuild(); }

void AbstractTextFormater::StartRebuild() { StartCoroutine(RebuildAtEndOfFrame()); }

engine::Coroutine AbstractTextFormater::RebuildAtEndOfFrame() {
  co_await engine::WaitForEndOfFrame{};
  Rebuild();
  // Fired after Rebuild, so listeners read the finished positions.
  OnRebuild.Invoke();
}

}  // namespace Common::Formating::Text

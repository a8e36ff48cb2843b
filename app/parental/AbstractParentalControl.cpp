/*
 * Decides whether an action runs at once or waits behind a question for an adult. A waiting action
 * sits in _transition, which also marks that a question is open: ControlTransition fills it, and
 * RunTransition, TakeTransition and DropTransition empty it. Any new way to end the asking must
 * empty it too, or the next request would reuse the old question.
 */
#include "app/parental/AbstractParentalControl.h"

#include <utility>

#include "app/parental/ParentalControlSettings.h"
#include "engine/core/Log.h"

namespace ParentalControl {

std::string ShowModeId(ParentalControlShowMode mode) {
  switch (mode) {
    case ParentalControlShowMode::Popup: return "Popup";
    case ParentalControlShowMode::Zlk: return "Zlk";
  }
  // A value outside the enum still gets an id, its number as text.
  return std::to_string(static_cast<int>(mode));
}

AbstractParentalControl::AbstractParentalControl(engine::di::Container& c)
    : AbstractParentalControl(c.TryResolve<Common::ContentService::IContentService>(),
                              c.TryResolve<IParentalControlShowMode>(ShowModeId(ParentalControlShowMode::Popup)),
                              c.TryResolve<IParentalControlShowMode>(ShowModeId(ParentalControlShowMode::Zlk))) {}

AbstractParentalControl::AbstractParentalControl(Common::ContentService::IContentService* contentService,
                                                 IParentalControlShowMode* popupShowMode,
                                                 IParentalControlShowMode* zlkShowMode)
    : _contentService(contentService), _popupShowMode(popupShowMode), _zlkShowMode(zlkShowMode) {}

void AbstractParentalControl::ControlTransition(Transition transition, ParentalControlShowMode showMode) {
  ControlTransitionIos(std::move(transition), showMode);
}

void AbstractParentalControl::ControlTransitionIos(Transition transition, ParentalControlShowMode showMode) {
  if (!transition) {
    engine::Log::Warning("Parental control: no action to guard; nothing asked");
    return;
  }
  // With no content service the build counts as not premium, and the action runs at once unless
  // the gate is forced on.
  const bool premium = _contentService && _contentService->BuildType() == ::BuildType::Premium;
  if (!premium && !ParentalControlSettings::IsParentalControlForcedOn) {
    transition();
    return;
  }
  // A question already waiting stays: the one on screen is what the adult is reading. Only the
  // newest action waits behind it.
  const bool asking = HasTransition();
  // The flag above has to be read before this assignment; afterwards HasTransition would be true
  // and no question would be prepared.
  _transition = std::move(transition);
  if (!asking) PrepareToControl();
  Show(showMode);
}

void AbstractParentalControl::Show(ParentalControlShowMode showMode) {
  // Zlk falls back to the popup when its presenter is absent; Popup has no such fallback.
  IParentalControlShowMode* presenter =
      showMode == ParentalControlShowMode::Popup || !_zlkShowMode ? _popupShowMode : _zlkShowMode;
  if (!presenter) {
    engine::Log::Warning("Parental control: no presenter bound for mode " + ShowModeId(showMode) +
                         "; the action is dropped");
    // Cleared so that the next request does not take this one for an open question and skip
    // PrepareToControl.
    _transition = nullptr;
    return;
  }
  presenter->Show();
}

void AbstractParentalControl::RunTransition() {
  // Taken out before it is called, so an action that itself asks for the gate can store a new one
  // without losing it.
  Transition transition = TakeTransition();
  if (!transition) {
    engine::Log::Warning("Parental control: no action waits behind the gate");
    return;
  }
  transition();
}

// The exchange leaves an empty function behind, whereas a plain move would leave _transition in an
// unspecified state.
AbstractParentalControl::Transition AbstractParentalControl::TakeTransition() { return std::exchange(_transition, {}); }

void AbstractParentalControl::DropTransition() {
  // Does nothing after the action was run or taken, so it may follow a right answer.
  if (!_transition) return;
  engine::Log::Info("Parental control: asking ended without a right answer; the waiting action is dropped");
  _transition = nullptr;
}

}  // namespace ParentalControl

/*
 * Connects the gate's results to the popup's answers and to its closing. LayOutAnswers fills the
 * slots at Start and again after each wrong answer. A pass takes the waiting action out of the
 * gate and hands it to the popup's close; OnDestroy drops the action if no pass came.
 */
#include "ui/parental/ParentalControlPopup.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "ui/popups/PopupManager.h"

namespace ParentalControl {

void ParentalControlPopup::Inject(engine::di::Container& c) {
  PopupScreenWindow::Inject(c);
  _gate = c.TryResolve<AbstractParentalControl>();
  // Gate() returns the raw pointer only while this token has not expired, so a popup that outlives
  // the gate gets null from it.
  if (_gate) _gateLife = _gate->Life();
  _math = c.TryResolve<MathParentalControl>();
}

void ParentalControlPopup::OnEnable() {
  if (AbstractParentalControl* gate = Gate())
    _resultSubscription.Subscribe(gate->OnParentalControlResult, [this](bool passed) { OnResult(passed); });
}

void ParentalControlPopup::OnDisable() { _resultSubscription.Unsubscribe(); }

void ParentalControlPopup::Start() {
  if (!Gate()) engine::Log::Warning("Parental control: the gate popup has no gate; no answer can pass");
  LayOutAnswers();
}

void ParentalControlPopup::LayOutAnswers() {
  std::optional<int> answer = _math ? _math->CurrentAnswer() : std::nullopt;
  // With no question there is nothing right to offer, so every answer button is hidden.
  if (!answer) {
    engine::Log::Warning("Parental control: the gate popup has no math question; its answers are hidden");
    for (AnswerSlot& slot : _answers)
      if (slot.button) slot.button->gameObject()->SetActive(false);
    return;
  }
  std::vector<int> choices = MathParentalControl::AnswerChoices(*answer, static_cast<int>(_answers.size()));
  for (size_t i = 0; i < _answers.size(); ++i) {
    AnswerSlot& slot = _answers[i];
    if (!slot.button) continue;
    // There may be fewer choices than slots: with three choices for four slots, the fourth button
    // is hidden. It is shown again if a later layout fills it.
    const bool used = i < choices.size();
    slot.button->gameObject()->SetActive(used);
    if (!used) continue;
    slot.button->_answer = choices[i];
    if (slot.label) slot.label->SetText(std::to_string(choices[i]));
  }
}

void ParentalControlPopup::OnResult(bool passed) {
  // After a pass, further results neither lay out new answers nor close a second time.
  if (_passed) return;
  if (!passed) {
    LayOutAnswers();
    return;
  }
  _passed = true;
  AbstractParentalControl* gate = Gate();
  AbstractParentalControl::Transition transition = gate ? gate->TakeTransition() : nullptr;
  if (!transition) engine::Log::Warning("Parental control: a right answer with no action waiting");
  // Taken out first, so it runs once even if the popup goes before its close ends; it runs
  // after the close, so anything it opens is not closed with the popup.
  if (_popupManager) {
    // The action is captured by value, so it does not depend on this popup still existing when the
    // close ends.
    _popupManager->ClosePopup([transition] {
      if (transition) transition();
    });
  } else if (transition) {
    transition();
  }
}

void ParentalControlPopup::OnDestroy() {
  // A passed popup has already taken its action; whatever waits at the gate by now is not its to
  // drop.
  if (_passed) return;
  if (AbstractParentalControl* gate = Gate()) gate->DropTransition();
}

}  // namespace ParentalControl

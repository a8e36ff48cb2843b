/*
 * Runs one asking of the parental gate from start to end. Show subscribes to the gate's result
 * event and draws the question; Answer hands the picked number to the gate, and the verdict comes
 * back through the event to Result, which redraws the question or finishes through Transition.
 * Cancel and OnDestroy end the asking without running the waiting action. The gate may be gone
 * before this view, so methods ask Gate() before they touch it.
 */
#include "content/parental/ZlkParentalControlView.h"

#include "app/localization/ILocalizationController.h"
#include "app/parental/MathParentalControl.h"
#include "content/crosspromo/views/CrosspromoAdsViewController.h"
#include "engine/canvas/CanvasButton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/text/TextLabel.h"

namespace ZLK::ParentalControl {

void ZlkParentalControlView::Inject(engine::di::Container& c) {
  if (!_localizationController) _localizationController = c.TryResolve<Localization::ILocalizationController>();
  if (!_parentalControl) _parentalControl = c.TryResolve<::ParentalControl::MathParentalControl>();
}

::ParentalControl::MathParentalControl* ZlkParentalControlView::Gate() const {
  if (!_parentalControl) return nullptr;
  // Before the first Show no life token is held and the pointer is returned as it is. Afterwards
  // an expired token means the gate is destroyed, although the pointer is still not null.
  if (_gateLifeSet && _gateLife.expired()) return nullptr;
  return _parentalControl;
}

void ZlkParentalControlView::OnEnable() {
  if (_titleLabel && _localizationController) _titleLabel->SetText(_localizationController->GetText(kTitleKey));
}

void ZlkParentalControlView::Show() {
  // With no gate, Transition only hides the view and refreshes the ads view, because the waiting
  // action is kept by the gate.
  if (!Gate()) {
    Transition();
    return;
  }
  if (!_gateLifeSet) {
    _gateLife = _parentalControl->Life();
    _gateLifeSet = true;
  }
  // A second Show during an open asking must not add another handler, or one answer would run
  // Result twice.
  if (!_subscribed) {
    _parentalControl->OnParentalControlResult.Add([this](bool passed) { Result(passed); }, this);
    _subscribed = true;
  }
  gameObject()->SetActive(true);
  if (_crosspromoAdsViewController) _crosspromoAdsViewController->RefreshState();
  ShowQuestion();
}

void ZlkParentalControlView::ShowQuestion() {
  if (!Gate()) return;
  if (_questionLabel) _questionLabel->SetText(_parentalControl->Question());
  std::optional<int> answer = _parentalControl->CurrentAnswer();
  // No current answer leaves the choices empty, which blanks the labels and disables the buttons
  // below. With 3 choices, the fourth button (index 3) would be blank and disabled.
  _choices = answer ? ::ParentalControl::MathParentalControl::AnswerChoices(*answer, kAnswerCount) : std::vector<int>{};
  for (size_t i = 0; i < _answerLabels.size(); ++i)
    if (_answerLabels[i]) _answerLabels[i]->SetText(i < _choices.size() ? std::to_string(_choices[i]) : "");
  for (size_t i = 0; i < _answerButtons.size(); ++i)
    if (_answerButtons[i]) _answerButtons[i]->SetInteractable(i < _choices.size());
}

void ZlkParentalControlView::Answer(size_t index) {
  if (!Gate() || !gameObject()->activeSelf()) return;
  if (index >= _choices.size()) {
    engine::Log::Warning("crosspromo gate: answer " + std::to_string(index) + " has no choice; ignored");
    return;
  }
  _parentalControl->PickNumber(_choices[index]);
}

void ZlkParentalControlView::Result(bool passed) {
  // After a wrong answer the subscription stays, and the question is read from the gate again.
  if (!passed) {
    ShowQuestion();
    return;
  }
  Transition();
}

void ZlkParentalControlView::Transition() {
  ::ParentalControl::MathParentalControl* gate = Gate();
  if (gate && _subscribed) gate->OnParentalControlResult.RemoveOwner(this);
  _subscribed = false;
  gameObject()->SetActive(false);
  if (_crosspromoAdsViewController) _crosspromoAdsViewController->RefreshState();
  // The action runs last, once the view is unsubscribed and hidden, so an action that calls Show
  // again subscribes afresh.
  if (gate && gate->HasTransition()) gate->RunTransition();
}

void ZlkParentalControlView::Cancel() {
  ::ParentalControl::MathParentalControl* gate = Gate();
  if (gate && _subscribed) gate->OnParentalControlResult.RemoveOwner(this);
  _subscribed = false;
  if (gate) gate->DropTransition();
  gameObject()->SetActive(false);
  if (_crosspromoAdsViewController) _crosspromoAdsViewController->RefreshState();
}

void ZlkParentalControlView::OnDestroy() {
  ::ParentalControl::MathParentalControl* gate = Gate();
  // Only an open asking of this view is dropped; without a subscription, a waiting action may
  // belong to another asker.
  if (gate && _subscribed) {
    gate->OnParentalControlResult.RemoveOwner(this);
    // Gone while asking: nothing may stay waiting for an answer no one can give.
    gate->DropTransition();
  }
  _subscribed = false;
}

}  // namespace ZLK::ParentalControl

/*
 * Runs the rate popup: a first page asks whether the user likes the app, and a second one collects
 * written feedback. A happy answer goes through a connection check to the store page, an unhappy
 * one swaps the pages, and the feedback text then becomes a mail behind the parental gate.
 * FeedbackController is told that the request succeeded only when the store page or the mail
 * really opened. Work that finishes later holds a Ref to the popup or copied service pointers,
 * because the popup may be gone by then.
 */
#include "analytics/rate/RatePopup.h"

#include "analytics/events/BaseEventsSender.h"
#include "analytics/feedback/RateController.h"
#include "app/connectivity/IInternetConnection.h"
#include "app/dialogs/ISystemDialogService.h"
#include "app/localization/ILocalizationController.h"
#include "app/parental/IParentalControl.h"
#include "app/parental/ParentalControlSettings.h"
#include "app/sprites/SpriteRendererExtensions.h"
#include "app/vantrel/VantrelTeamHolder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/TextLabel.h"
#include "engine/tween/Tweens.h"
#include "ui/popups/PopupManager.h"
#include "ui/textinput/TextLabelInput.h"
#include "ui/tweens/TextLabelExtensions.h"

namespace Feedback::Rate {
namespace {
using ActionType = Analytics::CrPushRateEventsGroup::ActionType;
// Seconds per animation step. Hide and Show each wait for two steps, so the page swap in
// ChangePage takes about 0.8 seconds.
constexpr float kStep = 0.2f;
}  // namespace

void AbstractRatePopupPage::FadeAll(float alpha, float time) {
  for (auto* s : _sprites)
    if (s) Common::SpriteRendererExtensions::SetAlpha(s, alpha, time);
  for (auto* l : _labels)
    if (l) Common::TextLabelExtensions::SetAlpha(l, alpha, time);
}

// Alpha and scale go to zero before the page is activated, otherwise it would appear at full size
// for a moment. The fade starts first and the scaled objects grow one step later.
engine::Coroutine AbstractRatePopupPage::Show() {
  FadeAll(0, 0);
  for (auto* t : _scaledObjects)
    if (t) t->SetLocalScale({0, 0, 0});
  gameObject()->SetActive(true);
  FadeAll(1, kShowHideTime);
  co_await engine::WaitForSeconds{kStep};
  for (auto* t : _scaledObjects)
    if (t) engine::tween::Scale(t, 1.0f, kStep);
  co_await engine::WaitForSeconds{kStep};
}

// Shrinks the scaled objects first, then fades the rest. The page is switched off only after both
// waits, so the animation can be seen to its end.
engine::Coroutine AbstractRatePopupPage::Hide() {
  for (auto* t : _scaledObjects)
    if (t) engine::tween::Scale(t, 0.0f, kStep);
  co_await engine::WaitForSeconds{kStep};
  FadeAll(0, kStep);
  co_await engine::WaitForSeconds{kStep};
  gameObject()->SetActive(false);
}

// Sends the text as it stands, even when it is empty or there is no input field.
void FeedbackPage::SendFeedback() { OnFeedbackSend.Invoke(_textLabelInput ? _textLabelInput->Text() : std::string()); }

void BaseRatePopup::Inject(engine::di::Container& c) {
  PopupScreenWindow::Inject(c);
  _rateController = c.TryResolve<RateController>();
  _feedbackController = c.TryResolve<FeedbackController>();
  _localizationController = c.TryResolve<Localization::ILocalizationController>();
  _systemDialogService = c.TryResolve<Common::Dialogs::ISystemDialogService>();
  _internetConnection = c.TryResolve<Common::Connectivity::IInternetConnection>();
  _vantrelTeamHolder = c.TryResolve<Common::Vantrel::VantrelTeamHolder>();
  _parentalControl = c.TryResolve<ParentalControl::IParentalControl>();
  _baseEventsSender = c.TryResolve<Analytics::BaseEventsSender>();
}

void BaseRatePopup::OnEnable() {
  if (_ratePage) _ratePage->OnRateResult.Add([this](bool liked) { RateResultHandler(liked); }, this);
  if (_feedbackPage) _feedbackPage->OnFeedbackSend.Add([this](std::string text) { FeedbackSendHandler(text); }, this);
}

// OnEnable adds new handlers each time, so they are removed by owner here; otherwise a popup
// enabled twice could handle one tap twice.
void BaseRatePopup::OnDisable() {
  if (_ratePage) _ratePage->OnRateResult.RemoveOwner(this);
  if (_feedbackPage) _feedbackPage->OnFeedbackSend.RemoveOwner(this);
}

void BaseRatePopup::OnShow(Action callback) {
  PopupScreenWindow::OnShow(std::move(callback));
  Report(static_cast<int>(ActionType::Open));
}

void BaseRatePopup::Report(int action) const {
  if (_baseEventsSender && _baseEventsSender->PushRateEventsGroup())
    _baseEventsSender->PushRateEventsGroup()->LogRateAction(static_cast<ActionType>(action));
}

// An unhappy answer locks the page at once, so a second tap cannot start another swap. A happy one
// locks only in the first RateNow callback, so the user can tap again if the connection check does
// not pass.
void BaseRatePopup::RateResultHandler(bool liked) {
  if (_rateClicked) return;
  if (!liked) {
    _rateClicked = true;
    StartCoroutine(ChangePage());
    return;
  }
  if (!_internetConnection || !_rateController) {
    engine::Log::Error("BaseRatePopup: no connectivity check or rate service; the happy smile does nothing");
    return;
  }
  _internetConnection->CheckConnection(
      [this] {
        Report(static_cast<int>(ActionType::Agree));
        PopupManager* popups = _popupManager;
        FeedbackController* feedback = _feedbackController;
        // The RateNow callbacks may run after the popup is destroyed, so they reach it through a
        // Ref that can give null. The flag is set before ClosePopup, while the popup is still
        // there. The success callback needs only the feedback controller and works without the
        // popup.
        engine::Ref<BaseRatePopup> self(this);
        _rateController->RateNow(
            [self, popups] {
              if (BaseRatePopup* popup = self.get()) popup->_rateClicked = true;
              if (popups) popups->ClosePopup();
            },
            {},
            // Done for good only once the store page really opened.
            [feedback] {
              if (feedback) feedback->SetFeedbackRequestSuccess(true);
            });
      },
      {}, LostInternetMessage::transition);
}

engine::Coroutine BaseRatePopup::ChangePage() {
  if (_ratePage) co_await _ratePage->Hide();
  if (_feedbackPage) co_await _feedbackPage->Show();
}

// Two flags, because sending can take several tries. If the parental gate is not passed,
// _sendClicked stays false and the user may press send again, while _refuseReported keeps the
// refusal from being reported a second time.
void BaseRatePopup::FeedbackSendHandler(const std::string& text) {
  if (_sendClicked) return;
  if (!_refuseReported) {
    _refuseReported = true;
    Report(static_cast<int>(ActionType::Refuse));
  }
  if (!_feedbackController) {
    engine::Log::Error("BaseRatePopup: no feedback service; the mail cannot be written");
    return;
  }
  FeedbackController* feedback = _feedbackController;
  PopupManager* popups = _popupManager;
  std::string address = _vantrelTeamHolder ? _vantrelTeamHolder->GetSupportEmail()
                                           : Common::Vantrel::VantrelTeamHolder::DefaultSupportEmail;
  engine::Ref<BaseRatePopup> self(this);
  // The mail leaves the app, so a parent answers the gate first, as for every such way out.
  auto send = [self, feedback, popups, address, text] {
    BaseRatePopup* popup = self.get();
    if (!popup || popup->_sendClicked) return;
    popup->_sendClicked = true;
    bool opened =
        feedback->OpenMailTemplate(address, feedback->GetRateFeedbackSubject(), feedback->GetFeedbackBody(text));
    if (opened) feedback->SetFeedbackRequestSuccess(true);
    else engine::Log::Warning("BaseRatePopup: the feedback mail did not open; the rate popup may come again");
    if (popups) popups->ClosePopup();
  };
  if (_parentalControl)
    _parentalControl->ControlTransition(send, ParentalControl::ParentalControlSettings::AppParentalControlShowMode);
  else engine::Log::Error("BaseRatePopup: no parental gate is bound; the mail stays closed");
}

// Asks before closing. The "no" button has no action, so the popup stays; "yes" reports the
// refusal and closes it.
void BaseRatePopup::PopupCloseButtonClick() {
  if (!_systemDialogService) {
    engine::Log::Error("BaseRatePopup: no dialog service; the popup cannot ask before closing");
    return;
  }
  auto text = [this](const char* key) { return _localizationController ? _localizationController->GetText(key) : ""; };
  // The "yes" action captures these two pointers instead of this, so it does not touch the popup
  // if the dialog outlives it. That is also why it logs through the sender and not through Report.
  PopupManager* popups = _popupManager;
  Analytics::BaseEventsSender* sender = _baseEventsSender;
  using Common::Dialogs::MobileSystemDialog;
  using Common::Dialogs::MobileSystemDialogButton;
  _systemDialogService->Show(
      MobileSystemDialog(text("Common.Allert.Attention"), text("Popup.Rate.CloseWarning"),
                         {MobileSystemDialogButton(text("Popup.Rate.CloseWarning.NoButton")),
                          MobileSystemDialogButton(text("Popup.Rate.CloseWarning.YesButton"), [sender, popups] {
                            if (sender && sender->PushRateEventsGroup())
                              sender->PushRateEventsGroup()->LogRateAction(ActionType::Refuse);
                            if (popups) popups->ClosePopup();
                          })}));
}

}  // namespace Feedback::Rate

// The rate popup: two smiles for a parent. The happy one leads, after the connectivity check and
// the parental gate, to the store's rating page; the sad one swaps the page for a feedback page
// whose text goes out as a support mail, also behind the gate. Closing asks again in a native
// dialog. Each outcome is reported in the CR_PUSH_RATE group.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"
#include "ui/buttons/AbstractButton.h"
#include "ui/popups/PopupScreenWindow.h"

class PopupManager;
namespace engine {
class SpriteRenderer;
class TextLabel;
}  // namespace engine
namespace Common::Ui {
class TextLabelInput;
}
namespace Common::Connectivity {
class IInternetConnection;
}
namespace Common::Dialogs {
class ISystemDialogService;
}
namespace Common::Vantrel {
class VantrelTeamHolder;
}
namespace Localization {
class ILocalizationController;
}
namespace ParentalControl {
class IParentalControl;
}
namespace Analytics {
class BaseEventsSender;
}
namespace Feedback {
class RateController;
class FeedbackController;
}  // namespace Feedback

namespace Feedback::Rate {

class AbstractRatePopupPage : public engine::Component {
 public:
  static constexpr float kShowHideTime = 0.4f;
  std::vector<engine::Transform*> _scaledObjects;
  std::vector<engine::SpriteRenderer*> _sprites;
  std::vector<engine::TextLabel*> _labels;

  // Timed sequences, run inside the coroutine of whoever awaits them.
  engine::Coroutine Show();
  engine::Coroutine Hide();

 private:
  void FadeAll(float alpha, float time);
};

class RatePage : public AbstractRatePopupPage {
 public:
  engine::Event<bool> OnRateResult;
  void RateResult(bool liked) { OnRateResult.Invoke(liked); }
};

class FeedbackPage : public AbstractRatePopupPage {
 public:
  Common::Ui::TextLabelInput* _textLabelInput = nullptr;
  engine::Event<std::string> OnFeedbackSend;
  void SendFeedback();
};

class BaseRatePopup : public PopupScreenWindow {
 public:
  RatePage* _ratePage = nullptr;
  FeedbackPage* _feedbackPage = nullptr;

  void Inject(engine::di::Container& c) override;
  void OnEnable() override;
  void OnDisable() override;

  void PopupCloseButtonClick();
  void RateResultHandler(bool liked);
  void FeedbackSendHandler(const std::string& text);

  bool RateClicked() const { return _rateClicked; }
  bool SendClicked() const { return _sendClicked; }

 protected:
  void OnShow(Action callback) override;

 private:
  engine::Coroutine ChangePage();
  void Report(int action) const;

  RateController* _rateController = nullptr;
  FeedbackController* _feedbackController = nullptr;
  Localization::ILocalizationController* _localizationController = nullptr;
  Common::Dialogs::ISystemDialogService* _systemDialogService = nullptr;
  Common::Connectivity::IInternetConnection* _internetConnection = nullptr;
  Common::Vantrel::VantrelTeamHolder* _vantrelTeamHolder = nullptr;
  ParentalControl::IParentalControl* _parentalControl = nullptr;
  Analytics::BaseEventsSender* _baseEventsSender = nullptr;
  bool _rateClicked = false;
  bool _sendClicked = false;
  bool _refuseReported = false;
};

class RatePopupSmileButton : public AbstractButton {
 public:
  enum class Rate { Good = 0, Bad = 1 };
  RatePage* _ratePage = nullptr;
  Rate _rate = Rate::Good;
  void ButtonAction() override {
    if (_ratePage) _ratePage->RateResult(_rate == Rate::Good);
  }
};

class RatePopupSendButton : public AbstractButton {
 public:
  FeedbackPage* _feedbackPage = nullptr;
  void ButtonAction() override {
    if (_feedbackPage) _feedbackPage->SendFeedback();
  }
};

class RatePopupCloseButton : public AbstractButton {
 public:
  BaseRatePopup* _ratePopup = nullptr;
  void ButtonAction() override {
    if (_ratePopup) _ratePopup->PopupCloseButtonClick();
  }
};

}  // namespace Feedback::Rate

// Alerts shown as the system's own dialog rather than an in-app popup: the close-app question, the
// lost-internet notice, the rate popup's close question. Callers describe the dialog as a record;
// exactly one callback runs per dialog: the tapped answer's, or the dismissal's.
#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Common::Dialogs {

class MobileSystemDialogButton {
 public:
  MobileSystemDialogButton(std::string buttonLabel, std::function<void()> action = {})
      : ButtonLabel(std::move(buttonLabel)), _action(std::move(action)) {}
  std::string ButtonLabel;
  void Action() const {
    if (_action) _action();
  }

 private:
  std::function<void()> _action;
};

class MobileSystemDialog {
 public:
  MobileSystemDialog(std::string titleText, std::string bodyText, std::vector<MobileSystemDialogButton> buttons,
                     std::function<void()> onDissmiss = {})
      : TitleText(std::move(titleText)),
        BodyText(std::move(bodyText)),
        Buttons(std::move(buttons)),
        OnDissmiss(std::move(onDissmiss)) {}
  const std::string TitleText;
  const std::string BodyText;
  const std::vector<MobileSystemDialogButton> Buttons;
  const std::function<void()> OnDissmiss;  // may be empty
};

class ISystemDialogService {
 public:
  virtual ~ISystemDialogService() = default;
  // Returns at once; the answer arrives later on the main thread.
  virtual void Show(MobileSystemDialog mobileSystemDialog) = 0;
};

}  // namespace Common::Dialogs

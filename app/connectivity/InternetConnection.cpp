/*
 * Tells callers whether the device is online and puts up a one-button alert when it is not.
 * CheckConnection takes the answer from IsInternetExists and hands it to Check, which runs one of
 * the two callbacks and, offline, goes on through ShowLostInternetMessage to ShowAlert.
 * LostInternetBodyKey decides there whether a dialog appears.
 */
#include "app/connectivity/InternetConnection.h"

#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/NetworkReachability.h"

namespace Common::Connectivity {

std::optional<std::string> LostInternetBodyKey(LostInternetMessage messageType) {
  switch (messageType) {
    case LostInternetMessage::transition: return "InternetLost.Transition";
    case LostInternetMessage::none: return std::nullopt;
  }
  // Both named kinds return inside the switch, so only a number cast from outside the enum, such
  // as 1, gets here and is logged.
  engine::Log::Warning("InternetConnection: no lost-connection alert of kind " +
                       std::to_string(static_cast<int>(messageType)) + "; nothing shown");
  return std::nullopt;
}

InternetConnection::InternetConnection(engine::di::Container& c)
    : _localizationController(&c.Resolve<Localization::ILocalizationController>()),
      _systemDialogService(&c.Resolve<Dialogs::ISystemDialogService>()) {}

bool InternetConnection::IsInternetExists() const { return engine::NetworkReachability::IsReachable(); }

void InternetConnection::CheckConnection(std::function<void()> onSuccess, std::function<void()> onFail,
                                         LostInternetMessage messageType) {
  // The call is virtual, so a derived class that overrides IsInternetExists changes the outcome
  // here too.
  Check(IsInternetExists(), std::move(onSuccess), std::move(onFail), messageType);
}

void InternetConnection::Check(bool online, std::function<void()> onSuccess, std::function<void()> onFail,
                               LostInternetMessage messageType) {
  if (online) {
    if (onSuccess) onSuccess();
    return;
  }
  engine::Log::Info("InternetConnection: offline");
  if (onFail) onFail();
  // The callback is empty because onFail has already run; closing the alert reports nothing
  // further.
  ShowLostInternetMessage(messageType, {});
}

void InternetConnection::ShowLostInternetMessage(LostInternetMessage messageType, std::function<void()> onClose) {
  ShowAlert(messageType, std::move(onClose), true);
}

void InternetConnection::ShowAlert(LostInternetMessage messageType, std::function<void()> onClose,
                                   bool dismissCallsOnClose) {
  std::optional<std::string> bodyKey = LostInternetBodyKey(messageType);
  // With no body key the method ends before a dialog is built, so onClose is not called either.
  if (!bodyKey) return;
  // onClose is copied, not moved, because the next line may need it again for onDismiss.
  std::vector<Dialogs::MobileSystemDialogButton> buttons{{kLostInternetButtonLabel, onClose}};
  std::function<void()> onDismiss = dismissCallsOnClose ? onClose : std::function<void()>{};
  _systemDialogService->Show(Dialogs::MobileSystemDialog(_localizationController->GetText(kLostInternetTitleKey),
                                                         _localizationController->GetText(*bodyKey), std::move(buttons),
                                                         std::move(onDismiss)));
}

}  // namespace Common::Connectivity

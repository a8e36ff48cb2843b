// The app's connectivity check: online is the platform's reachability flag, read each time it is
// asked. Offline, the caller's onFail runs first and then the parent sees the localized alert.
#pragma once
#include <optional>
#include <string>

#include "app/connectivity/IInternetConnection.h"
#include "app/dialogs/ISystemDialogService.h"
#include "app/localization/ILocalizationController.h"
#include "engine/di/Container.h"

namespace Common::Connectivity {

// The alert's fixed parts: its title key, the one button's label (not localized) and the body key
// of each message kind that shows one.
constexpr const char* kLostInternetTitleKey = "Common.Allert.Attention";
constexpr const char* kLostInternetButtonLabel = "OK";
// Nothing for `none` and for a value outside the enum.
std::optional<std::string> LostInternetBodyKey(LostInternetMessage messageType);

class InternetConnection : public IInternetConnection {
 public:
  explicit InternetConnection(engine::di::Container& c);
  bool IsInternetExists() const override;
  void CheckConnection(std::function<void()> onSuccess, std::function<void()> onFail,
                       LostInternetMessage messageType) override;
  void ShowLostInternetMessage(LostInternetMessage messageType, std::function<void()> onClose) override;

 protected:
  // The alert for `messageType`, or nothing shown; `dismissCallsOnClose` says whether leaving the
  // alert without its button calls onClose too.
  void ShowAlert(LostInternetMessage messageType, std::function<void()> onClose, bool dismissCallsOnClose);
  // The checks offline share: onFail, then the alert without a callback.
  void Check(bool online, std::function<void()> onSuccess, std::function<void()> onFail,
             LostInternetMessage messageType);

  Localization::ILocalizationController* _localizationController = nullptr;
  Dialogs::ISystemDialogService* _systemDialogService = nullptr;
};

}  // namespace Common::Connectivity

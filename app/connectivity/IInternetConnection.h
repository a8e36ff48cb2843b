// Whether the device is online before the app leaves for an outside page. The answer is the
// platform's reachability flag alone; nothing is sent. Offline, the parent gets a localized alert.
#pragma once
#include <functional>

// The kind of alert to show when offline (values are the stored numbers).
enum class LostInternetMessage : int {
  none = 0,
  transition = 3,
};

namespace Common::Connectivity {

class IInternetConnection {
 public:
  virtual ~IInternetConnection() = default;
  virtual bool IsInternetExists() const = 0;
  // Online: onSuccess. Offline: onFail first, then the alert of `messageType`.
  virtual void CheckConnection(std::function<void()> onSuccess, std::function<void()> onFail,
                               LostInternetMessage messageType) = 0;
  virtual void ShowLostInternetMessage(LostInternetMessage messageType, std::function<void()> onClose) = 0;
};

}  // namespace Common::Connectivity

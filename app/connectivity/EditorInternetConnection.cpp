/*
 * Answers connectivity questions from a stored setting combined with the platform's reachability,
 * then hands the result to the shared check and alert code.
 */
#include "app/connectivity/EditorInternetConnection.h"

#include <utility>

#include "engine/platform/NetworkReachability.h"

namespace Common::Connectivity {

EditorInternetConnection::EditorInternetConnection(engine::di::Container& c)
    : InternetConnection(c), _debugService(c.TryResolve<IDebugService>()) {}

bool EditorInternetConnection::IsInternetExists() const {
  // Any setting other than 0 reads as offline without asking the platform; at 0 the real
  // reachability decides.
  return _internetExistsChecker.GetValue() == 0 && engine::NetworkReachability::IsReachable();
}

void EditorInternetConnection::CheckConnection(std::function<void()> onSuccess, std::function<void()> onFail,
                                               LostInternetMessage messageType) {
  Check(IsInternetExists(), std::move(onSuccess), std::move(onFail), messageType);
}

void EditorInternetConnection::ShowLostInternetMessage(LostInternetMessage messageType, std::function<void()> onClose) {
  ShowAlert(messageType, std::move(onClose), false);
}

}  // namespace Common::Connectivity

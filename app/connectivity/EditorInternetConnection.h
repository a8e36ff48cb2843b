// The connectivity check for runs inside an editor: online only while the developer's preference
// says so and the platform has a network, so being offline can be tried without pulling a cable.
// Its alert has no dismissal action. Nothing binds it in the app.
#pragma once
#include "app/connectivity/InternetConnection.h"
#include "app/debug/IDebugService.h"
#include "app/prefs/SerializedPrefsInt.h"

namespace Common::Connectivity {

class EditorInternetConnection : public InternetConnection {
 public:
  // 0 (the default) lets the platform decide; any other value reads as offline.
  static constexpr const char* kInternetExistsCheckerKey = "EDITOR_INTERNET_EXISTS_CHECKER";

  explicit EditorInternetConnection(engine::di::Container& c);
  bool IsInternetExists() const override;
  void CheckConnection(std::function<void()> onSuccess, std::function<void()> onFail,
                       LostInternetMessage messageType) override;
  void ShowLostInternetMessage(LostInternetMessage messageType, std::function<void()> onClose) override;

 private:
  IDebugService* _debugService = nullptr;  // not read
  SerializedPrefsInt _internetExistsChecker{kInternetExistsCheckerKey, 0};
};

}  // namespace Common::Connectivity

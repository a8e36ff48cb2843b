// Asks in the listed regions only, answers "no" by itself for a child under 16, and keeps a recorded
// answer in two preference keys. Every read is computed afresh, so an age entered later counts at once.
#pragma once
#include <string>
#include <vector>

#include "app/consent/IAskForConsent.h"
#include "app/prefs/SerializedPrefsBool.h"

class COPPA;
namespace engine::di {
class Container;
}

namespace Advertisment {

class AskForConsent : public IAskForConsent {
 public:
  static constexpr const char* ConsentExistsPrefsName = "APPODEAL_CONSENT_EXISTS";
  static constexpr const char* ConsentResultPrefsName = "APPODEAL_CONSENT_RESULT";
  static constexpr int ConsentAge = 16;

  explicit AskForConsent(engine::di::Container& c);
  explicit AskForConsent(COPPA* coppa) : _coppa(coppa) {}

  // The device's region, as the locale service reports it, is one of the listed ones.
  bool IsAskingNeeded() const;
  bool ConsentExists() const override;
  bool ConsentResult() const override;
  void SetConsentResult(bool consent) override;
  void ClearValues() override;

  static const std::vector<std::string>& CountryCodes();

 private:
  bool AgeExists() const;
  bool IsBelowConsentAge() const;

  COPPA* _coppa = nullptr;
  SerializedPrefsBool _consentExists{ConsentExistsPrefsName, false};
  SerializedPrefsBool _consentResult{ConsentResultPrefsName, false};
};

}  // namespace Advertisment

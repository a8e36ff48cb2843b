/*
 * Works out whether an advertising answer is known and what it is from the stored age, the
 * device's region and the recorded answer. Age is tested first and region second; the recorded
 * values are read last, so a stored yes does not count for a user under the consent age.
 */
#include "app/consent/AskForConsent.h"

#include <algorithm>

#include "app/age/COPPA.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/platform/DeviceLocale.h"
#include "engine/storage/PrefsStore.h"

namespace Advertisment {

AskForConsent::AskForConsent(engine::di::Container& c) : _coppa(c.TryResolve<COPPA>()) {
  if (!_coppa) engine::Log::Error("AskForConsent: no stored age service; consent reads as not given");
}

const std::vector<std::string>& AskForConsent::CountryCodes() {
  // "EL" and "GR" both name Greece.
  static const std::vector<std::string> codes = {
      "BE", "EL", "LT", "PT", "BG", "ES", "LU", "RO", "CZ", "FR", "HU", "SI", "DK", "HR", "MT", "SK", "DE", "IT",
      "NL", "FI", "EE", "CY", "AT", "SE", "IE", "LV", "PL", "GB", "CH", "NO", "IS", "LI", "GR", "US", "CA", "MX"};
  return codes;
}

bool AskForConsent::IsAskingNeeded() const {
  const std::string region = engine::DeviceLocale::Get().region;
  const auto& codes = CountryCodes();
  // The match is exact and case-sensitive: "GB" is found, while "gb" or an empty region counts as
  // not listed.
  return std::find(codes.begin(), codes.end(), region) != codes.end();
}

bool AskForConsent::AgeExists() const { return _coppa && _coppa->AgeExists(); }
// An unknown age gives false here, so it is not treated as a child's. Age 15 is below the limit,
// 16 is not.
bool AskForConsent::IsBelowConsentAge() const { return AgeExists() && _coppa->UserAge() < ConsentAge; }

bool AskForConsent::ConsentExists() const {
  if (IsBelowConsentAge() || !IsAskingNeeded()) return true;
  return _consentExists.GetValue();
}

bool AskForConsent::ConsentResult() const {
  if (IsBelowConsentAge()) return false;
  if (IsAskingNeeded()) return _consentResult.GetValue();
  // Outside the listed regions nobody is asked; until an age says the user is no child, no consent.
  return AgeExists();
}

void AskForConsent::SetConsentResult(bool consent) {
  // Both values are stored before the event is raised, so listeners run after the answer is
  // recorded.
  _consentExists.SetValue(true);
  _consentResult.SetValue(consent);
  OnConsentAnswer.Invoke(consent);
}

void AskForConsent::ClearValues() {
  engine::PrefsStore::Get().DeleteKey(ConsentExistsPrefsName);
  engine::PrefsStore::Get().DeleteKey(ConsentResultPrefsName);
}

}  // namespace Advertisment

// The provider this app binds: an answer always exists and it is "no", so the consent window never
// shows and every network is told the user did not consent.
#pragma once
#include "app/consent/IAskForConsent.h"

namespace Advertisment {

class WithOutConsent : public IAskForConsent {
 public:
  bool ConsentExists() const override { return true; }
  bool ConsentResult() const override { return false; }
  void SetConsentResult(bool) override {}
  void ClearValues() override {}
};

}  // namespace Advertisment

// Whether the user allowed personalised advertising: the answer the ad networks are told.
#pragma once
#include "engine/core/Event.h"

namespace Advertisment {

class IAskForConsent {
 public:
  virtual ~IAskForConsent() = default;
  engine::Event<bool> OnConsentAnswer;  // consent; raised when an answer was recorded
  // An answer is known, or none is needed.
  virtual bool ConsentExists() const = 0;
  // Personalised advertising allowed.
  virtual bool ConsentResult() const = 0;
  virtual void SetConsentResult(bool consent) = 0;
  virtual void ClearValues() = 0;
};

}  // namespace Advertisment

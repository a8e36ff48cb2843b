#include "app/age/COPPA.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/storage/PrefsStore.h"

bool COPPA::AgeExists() const { return engine::PrefsStore::Get().HasKey(UserAgePrefs); }

void COPPA::SetAge(int age) {
  if (age < 0) {
    // Kept as the youngest age, so the user still counts as a child and the waiting services go on.
    engine::Log::Warning("COPPA: age " + std::to_string(age) + " is not an age; 0 is stored");
    age = 0;
  }
  _age.SetValue(age);
  OnAgeUpdate.Invoke();
}

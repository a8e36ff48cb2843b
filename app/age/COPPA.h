// The user's age, entered once at start and kept in the preferences; the ads and consent services
// read it and wait for it. No age stored counts as a child.
#pragma once
#include "app/prefs/SerializedPrefsInt.h"
#include "engine/core/Event.h"

class COPPA {
 public:
  static constexpr const char* UserAgePrefs = "USER_AGE";
  static constexpr int UnderAgeValue = 13;

  // An age was entered (a stored 0 counts).
  bool AgeExists() const;
  // 0 when none is stored.
  int UserAge() const { return _age.GetValue(); }
  bool IsUnderAge() const { return !AgeExists() || UserAge() < UnderAgeValue; }
  // Stores the age, then tells every listener, also when it did not change.
  void SetAge(int age);

  engine::Event<> OnAgeUpdate;

 private:
  SerializedPrefsInt _age{UserAgePrefs, 0};
};

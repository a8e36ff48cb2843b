// An int preference.
#pragma once
#include "app/prefs/SerializedPrefsValue.h"
#include "engine/storage/PrefsStore.h"

// Passes an int straight to and from the preferences store under _prefsName, with _defaultValue
// supplied as the fallback whenever it is read.
class SerializedPrefsInt : public SerializedPrefsValue<int> {
 public:
  using SerializedPrefsValue::SerializedPrefsValue;
  using SerializedPrefsValue::operator=;
  int GetValue() const override { return engine::PrefsStore::Get().GetInt(_prefsName, _defaultValue); }
  void SetValue(int value) override { engine::PrefsStore::Get().SetInt(_prefsName, value); }
};

// A string preference.
#pragma once
#include <string>

#include "app/prefs/SerializedPrefsValue.h"
#include "engine/storage/PrefsStore.h"

// Keeps a string in the preferences store under _prefsName; reads go to the store each time and
// supply _defaultValue as the fallback.
class SerializedPrefsString : public SerializedPrefsValue<std::string> {
 public:
  using SerializedPrefsValue::SerializedPrefsValue;
  using SerializedPrefsValue::operator=;
  std::string GetValue() const override { return engine::PrefsStore::Get().GetString(_prefsName, _defaultValue); }
  void SetValue(std::string value) override { engine::PrefsStore::Get().SetString(_prefsName, value); }
};

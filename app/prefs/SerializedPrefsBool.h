// A bool preference, stored as the integer 1 or 0; any stored integer but 0 reads true.
#pragma once
#include "app/prefs/SerializedPrefsValue.h"
#include "engine/storage/PrefsStore.h"

class SerializedPrefsBool : public SerializedPrefsValue<bool> {
 public:
  using SerializedPrefsValue::SerializedPrefsValue;
  using SerializedPrefsValue::operator=;
  bool GetValue() const override { return engine::PrefsStore::Get().GetInt(_prefsName, _defaultValue ? 1 : 0) != 0; }
  void SetValue(bool value) override { engine::PrefsStore::Get().SetInt(_prefsName, value ? 1 : 0); }
};

// A float preference.
#pragma once
#include "app/prefs/SerializedPrefsValue.h"
#include "engine/storage/PrefsStore.h"

// Reads and writes one float in the preferences store under _prefsName, handing the store
// _defaultValue as the fallback on each read.
class SerializedPrefsFloat : public SerializedPrefsValue<float> {
 public:
  using SerializedPrefsValue::SerializedPrefsValue;
  using SerializedPrefsValue::operator=;
  float GetValue() const override { return engine::PrefsStore::Get().GetFloat(_prefsName, _defaultValue); }
  void SetValue(float value) override { engine::PrefsStore::Get().SetFloat(_prefsName, value); }
};

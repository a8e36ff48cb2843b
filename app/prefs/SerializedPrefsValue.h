// One typed entry of the preference store, named by its key and default once. Never cached: every
// read and write goes to the store, so two objects with the same key see each other's writes.
#pragma once
#include <string>
#include <utility>

template <typename T>
class SerializedPrefsValue {
 public:
  SerializedPrefsValue(std::string prefsName, T defaultValue)
      : _prefsName(std::move(prefsName)), _defaultValue(std::move(defaultValue)) {}
  virtual ~SerializedPrefsValue() = default;

  virtual T GetValue() const = 0;
  virtual void SetValue(T value) = 0;

  T Value() const { return GetValue(); }
  SerializedPrefsValue& operator=(T value) {
    SetValue(std::move(value));
    return *this;
  }

 protected:
  std::string _prefsName;
  T _defaultValue;
};

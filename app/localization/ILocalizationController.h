// Which language the app shows and speaks: the device language resolved against the supported
// list, or one a parent picked. Answers text lookups by key, hands out per-language object
// templates and announces every change, so labels, sprites and voices refresh at once. The "raw"
// code is a second answer, resolved against the fixed regional list the remote content uses.
#pragma once
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Prefabs.h"

namespace Localization {

class ILocalizationController {
 public:
  virtual ~ILocalizationController() = default;

  // Raised after every language load, with the code that was loaded (after any fallback).
  engine::Event<std::string> OnLocalizationChange;

  virtual std::string DefaultLanguageCode() const = 0;
  virtual std::string CurrentRawLanguageCode() const = 0;
  // The language code of the loaded text table.
  virtual std::string CurrentLanguageCode() const = 0;
  // Arabic or Persian: the languages whose labels get the Arabic preparation.
  virtual bool IsArabic() const = 0;
  // The detected app language for this device.
  virtual std::string GetLanguageCode() const = 0;
  virtual void LocalizationChange(const std::string& languageCode, bool isManual) = 0;
  virtual bool HasText(const std::string& key) const = 0;
  // The text, or "" (with red debug lines) when the key is missing or empty.
  virtual std::string GetText(const std::string& key) = 0;
  // The template "Localization/Prefabs/{code}/{key}", or an unset prefab (logged).
  virtual engine::Prefab GetSceneObject(const std::string& key) = 0;
};

}  // namespace Localization

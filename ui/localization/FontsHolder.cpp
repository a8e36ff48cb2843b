/*
 * Maps the current language code to a font id and the id to a loaded font, and tells callers which
 * label fonts may be replaced.
 */
#include "ui/localization/FontsHolder.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace Localization {

FontsHolder::FontsHolder(ILocalizationController* localizationController, FontsHolderData data)
    : _localizationController(localizationController), _data(std::move(data)) {}

std::string FontsHolder::GetDemandFontId(const std::string& languageCode) const {
  // Codes match exactly: an entry for "pt" does not serve "pt-br", which gets the default font.
  auto it = _data.CustomFonts.find(languageCode);
  return it != _data.CustomFonts.end() ? it->second : _data.DefaultFont;
}

std::shared_ptr<engine::Font> FontsHolder::GetCurrentFont() {
  std::string code;
  if (_localizationController) {
    code = _localizationController->CurrentLanguageCode();
  } else {
    engine::Log::Warning("FontsHolder: no localization controller; the default font is used");
  }
  std::string id = GetDemandFontId(code);
  // The cache is keyed by font id, not language, so switching between languages that share a font
  // loads nothing new.
  if (_currentFont && _currentFont->FontId == id) return _currentFont->FontAsset;
  _currentFont = CurrentFontData{id, engine::Font::Get(id)};
  return _currentFont->FontAsset;
}

bool FontsHolder::NeedToCustomFont(const engine::Font* font) const {
  // A label with no font counts as one to replace.
  if (!font) return true;
  const auto& keep = _data.NotReplacedFonts;
  return std::find(keep.begin(), keep.end(), font->name()) == keep.end();
}

}  // namespace Localization

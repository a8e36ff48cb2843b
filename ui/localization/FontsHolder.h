// Which font the labels use in the current language: the main font unless a language names a font
// of its own. Labels in a font that is never replaced (the logo's) keep it. Caches the one font it
// handed out last.
#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/localization/ILocalizationController.h"
#include "engine/text/Font.h"

namespace Localization {

struct FontsHolderData {
  std::string DefaultFont = engine::kMainFontId;
  // Language code to font id; empty in this app.
  std::map<std::string, std::string> CustomFonts;
  std::vector<std::string> NotReplacedFonts{engine::kLogoFontId};
};

class FontsHolder {
 public:
  struct CurrentFontData {
    std::string FontId;
    std::shared_ptr<engine::Font> FontAsset;
  };

  explicit FontsHolder(ILocalizationController* localizationController, FontsHolderData data = {});

  // The font of the current language, loaded from "Fonts/{id}" (an unknown id logs and gives the
  // main font).
  std::shared_ptr<engine::Font> GetCurrentFont();
  bool NeedToCustomFont(const engine::Font* font) const;
  std::string GetDemandFontId(const std::string& languageCode) const;

 private:
  ILocalizationController* _localizationController;
  FontsHolderData _data;
  std::optional<CurrentFontData> _currentFont;
};

}  // namespace Localization

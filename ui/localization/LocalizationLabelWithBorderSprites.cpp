/*
 * Lets the base class write the localized text, then puts the sprite tags around it.
 */
#include "ui/localization/LocalizationLabelWithBorderSprites.h"

namespace Localization {
namespace {
bool IsBlank(const std::string& s) { return s.find_first_not_of(" \t\r\n") == std::string::npos; }
std::string SpriteTag(const std::string& name) { return "<sprite name=\"" + name + "\">"; }
}  // namespace

void LocalizationLabelWithBorderSprites::Refresh(const std::string& languageCode) {
  LocalizationLabel::Refresh(languageCode);
  // Without a controller the base wrote no fresh text, so framing here would wrap text that may
  // already be framed.
  if (!_localizationController) return;
  // The space belongs to the tag, so a blank symbol adds nothing.
  const std::string left = IsBlank(_leftSymbol) ? "" : SpriteTag(_leftSymbol) + " ";
  const std::string right = IsBlank(_rightSymbol) ? "" : " " + SpriteTag(_rightSymbol);
  for (engine::TextLabel* label : _labels) label->SetText(left + label->text() + right);
}

}  // namespace Localization

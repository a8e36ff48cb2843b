/*
 * Refresh rebuilds all that depends on the language, in order: font, text and direction,
 * alignment, then size limit. Every label in the list gets the same text and limit.
 */
#include "ui/localization/LocalizationLabel.h"

#include <algorithm>

#include "app/strings/StringExtensions.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"

namespace Localization {

engine::TextAlignment MirrorAlignment(engine::TextAlignment alignment, bool toRight) {
  std::string name = engine::ToString(alignment);
  const std::string from = toRight ? "Left" : "Right", to = toRight ? "Right" : "Left";
  // A name without the side in question passes unchanged, so repeating the call in one direction
  // has no further effect.
  if (auto pos = name.find(from); pos != std::string::npos) name.replace(pos, from.size(), to);
  // Falls back to the given alignment if the new name is not a known one.
  return engine::TextAlignmentFromName(name).value_or(alignment);
}

void LocalizationLabel::Inject(engine::di::Container& c) {
  AbstractLocalizedObjects::Inject(c);
  _debugService = c.TryResolve<Common::IDebugService>();
  _fontsHolder = c.TryResolve<FontsHolder>();
}

void LocalizationLabel::Awake() {
  // Has to be read before the first Refresh, which overwrites the labels' maximum and could leave
  // a language's own limit as the default.
  _defaultParams = CustomTextLabelParams("default", !_labels.empty() && _labels[0] ? _labels[0]->fontSizeMax() : 0);
}

void LocalizationLabel::DebugLog(const std::string& line) const {
  if (_debugService) _debugService->Log(line);
  else engine::Log::Warning(line);
}

void LocalizationLabel::Refresh(const std::string& languageCode) {
  if (!_localizationController) return;
  // The loops below use the labels without a null check.
  std::erase(_labels, nullptr);
  if (_fontsHolder) {
    for (engine::TextLabel* label : _labels)
      if (_fontsHolder->NeedToCustomFont(label->font().get())) label->SetFont(_fontsHolder->GetCurrentFont());
  }
  std::string text = _localizationController->GetText(_key);
  const bool arabic = _localizationController->IsArabic();
  // Hebrew runs right to left as well, without the Arabic preparation.
  const bool rightToLeft = arabic || IsRightToLeftLanguage(_localizationController->CurrentLanguageCode());
  if (arabic) text = Common::Utils::StringExtensions::PrepareArabicText(text);
  for (engine::TextLabel* label : _labels) {
    label->SetRightToLeft(rightToLeft);
    label->SetText(text);
  }
  if (arabic && std::count(text.begin(), text.end(), '<') != std::count(text.begin(), text.end(), '>'))
    DebugLog(kUnbalancedTagsLine);
  // With the flag set, the side follows the direction both ways: left becomes right in Arabic or
  // Hebrew, and right becomes left in other languages.
  if (_isArabicAlligment)
    for (engine::TextLabel* label : _labels) label->SetAlignment(MirrorAlignment(label->alignment(), rightToLeft));
  // The first entry for the language wins. Starting from the default undoes the limit the previous
  // language set.
  const CustomTextLabelParams* params = &_defaultParams;
  for (const auto& p : _customParams)
    if (p.LocalizationCode == languageCode) {
      params = &p;
      break;
    }
  for (engine::TextLabel* label : _labels) label->SetFontSizeMax(params->FontAutoSizeMax);
}

}  // namespace Localization

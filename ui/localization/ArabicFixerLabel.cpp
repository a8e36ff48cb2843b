/*
 * Rewrites the text already in each label into its prepared Arabic form on the first enable that
 * finds labels. Messages go to the debug service, or to the engine log without one.
 */
#include "ui/localization/ArabicFixerLabel.h"

#include <algorithm>

#include "app/strings/StringExtensions.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "ui/localization/LocalizationLabel.h"

namespace Localization {
namespace {
void DebugLog(Common::IDebugService* debug, const std::string& line) {
  if (debug) debug->Log(line);
  else engine::Log::Warning(line);
}
}  // namespace

void ArabicFixerLabel::Inject(engine::di::Container& c) {
  _debugService = c.TryResolve<Common::IDebugService>();
  _localizationController = c.TryResolve<ILocalizationController>();
}

void ArabicFixerLabel::OnEnable() {
  // Refresh reads back the text it wrote, so a second run would prepare prepared text again.
  if (_alreadyFixed) return;
  if (_labels.empty()) {
    DebugLog(_debugService,
             Common::Utils::StringExtensions::Color("ArabicFixerLabel: Labels is null", engine::Color{1, 0, 0, 1}));
    // Leaves _alreadyFixed false, so a later enable tries again once labels are set.
    return;
  }
  Refresh();
  _alreadyFixed = true;
}

void ArabicFixerLabel::Refresh() {
  for (engine::TextLabel* label : _labels) {
    if (!label) continue;
    std::string text = Common::Utils::StringExtensions::PrepareArabicText(label->text());
    label->SetRightToLeft(true);
    label->SetText(text);
    if (std::count(text.begin(), text.end(), '<') != std::count(text.begin(), text.end(), '>'))
      DebugLog(_debugService, kUnbalancedTagsLine);
    // Only left alignments change; centred and right ones stay as they are.
    label->SetAlignment(MirrorAlignment(label->alignment(), true));
  }
}

}  // namespace Localization

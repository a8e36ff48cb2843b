/*
 * Writes the gate's question to the label with the right reading direction. ShowQuestion runs at
 * Start and after each failed result; a pass leaves the text as it is. Without a localization
 * controller the question is shown left to right.
 */
#include "ui/parental/ParentalControlQuestionLabel.h"

#include <algorithm>

#include "app/strings/StringExtensions.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "ui/localization/AbstractLocalizedObjects.h"

namespace ParentalControl {
namespace {
// A sum reads left to right everywhere; only a question in words follows the language's direction.
bool HasWords(const std::string& text) {
  return std::any_of(text.begin(), text.end(), [](char ch) {
    // A plain char may be signed, and then bytes from 0x80 up would compare as negative.
    auto c = static_cast<unsigned char>(ch);
    // Bytes from 0x80 up belong to non-ASCII characters in UTF-8, so Arabic or Hebrew words count;
    // "7 + 5" has no such byte and no letter.
    return c >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  });
}
}  // namespace

void ParentalControlQuestionLabel::Inject(engine::di::Container& c) {
  _parentalControl = c.TryResolve<IParentalControl>();
  _localizationController = c.TryResolve<Localization::ILocalizationController>();
}

void ParentalControlQuestionLabel::OnEnable() {
  if (!_parentalControl) return;
  _resultSubscription.Subscribe(_parentalControl->OnParentalControlResult, [this](bool passed) {
    if (!passed) ShowQuestion();
  });
}

void ParentalControlQuestionLabel::OnDisable() { _resultSubscription.Unsubscribe(); }

void ParentalControlQuestionLabel::Start() { ShowQuestion(); }

void ParentalControlQuestionLabel::ShowQuestion() {
  if (!_label) return;
  if (!_parentalControl) {
    engine::Log::Warning("Parental control: the question label has no gate; it stays empty");
    _label->SetText("");
    return;
  }
  std::string text = _parentalControl->Question();
  bool rightToLeft = false;
  if (_localizationController && HasWords(text)) {
    const bool arabic = _localizationController->IsArabic();
    rightToLeft = arabic || Localization::IsRightToLeftLanguage(_localizationController->CurrentLanguageCode());
    // Only Arabic text is prepared; other right-to-left languages just get the direction.
    if (arabic) text = Common::Utils::StringExtensions::PrepareArabicText(text);
  }
  // Set every time, so a sum that follows a question in words goes back to left to right.
  _label->SetRightToLeft(rightToLeft);
  _label->SetText(text);
}

}  // namespace ParentalControl

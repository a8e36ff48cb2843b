/*
 * Asks for a few distinct digits, spelled as words, and checks the keys tapped against them.
 * PrepareToControl draws the digits and empties the taps, Question turns the digits into words,
 * and PickNumber collects taps until there are as many as were asked. Only then are the two lists
 * compared and the outcome passed to Result.
 */
#include "app/parental/NumericParentalControl.h"

#include <numeric>

#include "app/collections/ListExtensions.h"
#include "engine/core/Log.h"

namespace ParentalControl {

NumericParentalControl::NumericParentalControl(engine::di::Container& c)
    : AbstractParentalControl(c), _localization(c.TryResolve<Localization::ILocalizationController>()) {}

NumericParentalControl::NumericParentalControl(Localization::ILocalizationController* localization,
                                               Common::ContentService::IContentService* contentService,
                                               IParentalControlShowMode* popupShowMode,
                                               IParentalControlShowMode* zlkShowMode)
    : AbstractParentalControl(contentService, popupShowMode, zlkShowMode), _localization(localization) {}

void NumericParentalControl::NewSequence() {
  std::vector<int> digits(10);
  std::iota(digits.begin(), digits.end(), 0);
  _originalSequence.clear();
  // Each digit is removed from the list as it is drawn, so none can be asked twice.
  for (int i = 0; i < kSequenceLength; ++i)
    _originalSequence.push_back(Common::ListExtensions::RemoveRandomItem(digits));
}

void NumericParentalControl::PrepareToControl() {
  NewSequence();
  _userSequence.clear();
}

// Fills the digit into the key, so 7 looks up "Popup.ParentalControl.7". Having no localization
// controller is handled like a missing text.
std::string NumericParentalControl::DigitWord(int digit) const {
  const std::string digitText = std::to_string(digit);
  std::string key = kDigitKeyFormat;
  key.replace(key.find("{0}"), 3, digitText);
  std::string word = _localization ? _localization->GetText(key) : std::string();
  if (word.empty()) {
    // A number the adult can still read beats an empty question.
    engine::Log::Warning("Parental control: no word for \"" + key + "\"; the digit is shown");
    return digitText;
  }
  return word;
}

std::string NumericParentalControl::Question() const {
  // The three fixed indexes below need a full sequence.
  if (_originalSequence.size() != kSequenceLength) return "";
  return DigitWord(_originalSequence[0]) + ", " + DigitWord(_originalSequence[1]) + ", " +
         DigitWord(_originalSequence[2]);
}

void NumericParentalControl::PickNumber(int digit) {
  if (_originalSequence.empty()) {
    engine::Log::Warning("Parental control: digit " + std::to_string(digit) + " before any question; ignored");
    return;
  }
  if (digit < 0 || digit > 9) {
    engine::Log::Warning("Parental control: " + std::to_string(digit) + " is no digit; ignored");
    return;
  }
  // After a right sequence both lists stay filled, so further taps end here until PrepareToControl
  // empties them.
  if (_userSequence.size() >= kSequenceLength) {
    engine::Log::Warning("Parental control: the sequence is already complete; digit ignored");
    return;
  }
  _userSequence.push_back(digit);
  // A wrong digit is not reported early. With 2, 7, 4 asked, tapping 2, 4 passes silently, and the
  // third tap brings the verdict.
  if (_userSequence.size() < kSequenceLength) return;
  if (_userSequence == _originalSequence) {
    Result(true);
    return;
  }
  // Both lists are renewed before Result, so code run from there sees the new question and no old
  // taps.
  NewSequence();
  _userSequence.clear();
  Result(false);
}

}  // namespace ParentalControl

// The gate that asks three different digits as words ("two, seven, four") to be tapped in that
// order on a keypad of digits; a wrong sequence is forgotten and three new digits are asked.
#pragma once
#include <string>
#include <vector>

#include "app/localization/ILocalizationController.h"
#include "app/parental/AbstractParentalControl.h"

namespace ParentalControl {

class NumericParentalControl : public AbstractParentalControl {
 public:
  using Interfaces = engine::di::Types<IParentalControl, AbstractParentalControl>;
  static constexpr int kSequenceLength = 3;
  // Key of a digit's word, {0} the digit.
  static constexpr const char* kDigitKeyFormat = "Popup.ParentalControl.{0}";

  explicit NumericParentalControl(engine::di::Container& c);
  NumericParentalControl(Localization::ILocalizationController* localization,
                         Common::ContentService::IContentService* contentService,
                         IParentalControlShowMode* popupShowMode, IParentalControlShowMode* zlkShowMode);

  // The asked digits as words, "{0}, {1}, {2}"; "" until digits were asked.
  std::string Question() const override;
  // One key tapped.
  void PickNumber(int digit);

  const std::vector<int>& OriginalSequence() const { return _originalSequence; }
  const std::vector<int>& UserSequence() const { return _userSequence; }

 protected:
  void PrepareToControl() override;

 private:
  void NewSequence();
  std::string DigitWord(int digit) const;

  Localization::ILocalizationController* _localization = nullptr;
  std::vector<int> _originalSequence;
  std::vector<int> _userSequence;
};

}  // namespace ParentalControl

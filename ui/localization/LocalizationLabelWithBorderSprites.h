// A localized label framed by inline sprites of the text sprite sheet, one on each side (either
// may be left blank).
#pragma once
#include <string>

#include "ui/localization/LocalizationLabel.h"

namespace Localization {

class LocalizationLabelWithBorderSprites : public LocalizationLabel {
 public:
  void Refresh(const std::string& languageCode) override;

  std::string _leftSymbol;
  std::string _rightSymbol;
};

}  // namespace Localization

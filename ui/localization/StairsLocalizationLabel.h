// A localized label whose letters step through a pattern of colours and heights, one entry per
// letter, wrapping around; white space and rich-text tags pass through without taking a step.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "ui/localization/LocalizationLabel.h"

namespace Localization {

class StairsLocalizationLabel : public LocalizationLabel {
 public:
  class CharacterInfo {
   public:
    CharacterInfo() = default;
    CharacterInfo(engine::Color color, float offset) : _charColor(color), _charOffset(offset) {}
    engine::Color Color() const { return _charColor; }
    float VerticalOffset() const { return _charOffset; }

    engine::Color _charColor = engine::Color::White();
    float _charOffset = 0;
  };

  void Refresh(const std::string& languageCode) override;

  std::vector<CharacterInfo> _titlePattern;
};

}  // namespace Localization

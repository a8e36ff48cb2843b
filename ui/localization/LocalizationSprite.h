// Sprites drawn per language: each shows the sprite named "{key}_{code}" (title_de in German).
#pragma once
#include <string>
#include <vector>

#include "ui/localization/AbstractLocalizedObjects.h"
#include "ui/sprites/UniversalSprite.h"

namespace Localization {

class LocalizationSprite : public AbstractLocalizedObjects {
 public:
  void Refresh(const std::string& languageCode) override;

  std::vector<UniversalSprite*> _sprites;
  std::string _key;
};

}  // namespace Localization

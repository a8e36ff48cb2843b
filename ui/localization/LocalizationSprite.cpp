/*
 * Builds each sprite's name from key and code: "title" in "en" gives "title_en".
 */
#include "ui/localization/LocalizationSprite.h"

namespace Localization {

void LocalizationSprite::Refresh(const std::string& languageCode) {
  for (UniversalSprite* sprite : _sprites)
    if (sprite) sprite->SetSprite(_key + "_" + languageCode);
}

}  // namespace Localization

/*
 * Searches the preload scenes; an empty list matches no level.
 */
#include "app/sound/SoundItem.h"

#include <algorithm>

namespace Common::Sounds {

bool SoundItem::HasScene(LevelId level) const {
  return std::find(_scenes.begin(), _scenes.end(), level) != _scenes.end();
}

}  // namespace Common::Sounds

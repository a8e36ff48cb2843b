// One entry of the prefabs container's lists: which character (and item) a template is for and
// where the template is registered.
#pragma once
#include <string>

#include "app/session/CharacterID.h"
#include "app/session/ItemId.h"

namespace Common {

class ColoringItemPrefab {
 public:
  std::string _name;
  CharacterID _character = CharacterID::None;
  ItemId _item = ItemId::None;
  std::string _loadPath;

  CharacterID Character() const { return _character; }
  ItemId Item() const { return _item; }
  const std::string& LoadPath() const { return _loadPath; }
};

}  // namespace Common

// One coloured item of a character, for listing what has been coloured; fixed once made.
#pragma once
#include "app/session/CharacterID.h"
#include "app/session/ItemId.h"

namespace Common::Architecture {

class SavesDataColoredItem {
 public:
  SavesDataColoredItem(::CharacterID characterId, ::ItemId itemId) : _characterId(characterId), _itemId(itemId) {}
  ::CharacterID CharacterID() const { return _characterId; }
  ::ItemId ItemId() const { return _itemId; }

 private:
  ::CharacterID _characterId;
  ::ItemId _itemId;
};

}  // namespace Common::Architecture

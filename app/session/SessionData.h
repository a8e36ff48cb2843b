// The child's choice for this run, carried between scenes; in memory only. The defaults apply when
// a scene opens without a choice (e.g. from the debug scene list): item 4 of Gobbi.
#pragma once
#include "app/session/AbstractSessionData.h"
#include "app/session/CharacterID.h"
#include "app/session/DrawMode.h"
#include "app/session/ItemId.h"

class SessionData : public Common::Architecture::AbstractSessionData {
 public:
  ::CharacterID CharacterId = ::CharacterID::Gobbi;
  ::ItemId ItemId = ::ItemId::Item4;
  ::DrawMode DrawMode = ::DrawMode::Item;

  // Pairs of character and item whose interaction animations treat the item their own way: worn
  // items stay on the character, some items have their own animation with the background, and one
  // jumps into the character's hand without shrinking first.
  bool _ignoreItemOnAnimationWithItem() const { return Is(::CharacterID::Reeva, ::ItemId::Item4); }
  bool _ignoreItemOnAnimationWithBackground() const {
    return Is(::CharacterID::Reeva, ::ItemId::Item4) || Is(::CharacterID::Plinn, ::ItemId::Item4);
  }
  bool _useItemWithBackgroundAnimation() const {
    return Is(::CharacterID::Gobbi, ::ItemId::Item1) || Is(::CharacterID::Plinn, ::ItemId::Item3) ||
           Is(::CharacterID::Tumik, ::ItemId::Item2);
  }
  bool _immediateItemTranslation() const { return Is(::CharacterID::Plinn, ::ItemId::Item4); }
  bool ImmediateItemTranslation() const { return _immediateItemTranslation(); }

 private:
  bool Is(::CharacterID c, ::ItemId i) const { return CharacterId == c && ItemId == i; }
};

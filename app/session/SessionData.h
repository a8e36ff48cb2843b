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
};

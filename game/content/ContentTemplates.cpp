/*
 * Ties each catalog path to the builder that makes its object. Registering builds nothing itself;
 * a builder runs when its lambda is called with a parent. Five characters with four templates
 * each, plus 25 character and item pairs with two each, give 70 entries.
 */
#include "game/content/ContentTemplates.h"

#include "engine/core/Prefabs.h"
#include "game/content/ContentCatalog.h"

namespace game::content {

void RegisterContentTemplates() {
  for (CharacterID c : kCharacters) {
    // The lambdas capture by value, since the loop variables are gone by the time a template is
    // built.
    engine::Prefabs::Register(ColoringCharacterPath(c),
                              [c](engine::Transform* p) { return BuildColoringCharacter(c, p); });
    engine::Prefabs::Register(HubPath(c), [c](engine::Transform* p) { return BuildHub(c, p); });
    engine::Prefabs::Register(NextCharacterButtonPath(c),
                              [c](engine::Transform* p) { return BuildNextCharacterButton(c, p); });
    engine::Prefabs::Register(InteractionCharacterPath(c),
                              [c](engine::Transform* p) { return BuildInteractionCharacter(c, p); });
    for (ItemId i : kItems) {
      engine::Prefabs::Register(ColoringItemPath(c, i),
                                [c, i](engine::Transform* p) { return BuildColoringItem(c, i, p); });
      engine::Prefabs::Register(InteractionScenePath(c, i),
                                [c, i](engine::Transform* p) { return BuildInteractionScene(c, i, p); });
    }
  }
}

}  // namespace game::content

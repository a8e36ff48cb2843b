/*
 * Joins fixed folder prefixes with the enum names of a character and an item to form the keys for
 * templates, art, animator controllers and voices. Both NameOf overloads feed the other functions,
 * so a changed enumerator name changes its keys in all four groups at once. Nothing here checks
 * that a key leads to anything.
 */
#include "game/content/ContentCatalog.h"

#include "app/enums/StringEnumConverter.h"

namespace game::content {

// A value without a name becomes "None", so the result is still a well-formed key, such as
// "Characters/None/Hub".
std::string NameOf(CharacterID character) {
  return std::string(Common::Utils::StringEnumConverter::NameOf(character).value_or("None"));
}

std::string NameOf(ItemId item) {
  return std::string(Common::Utils::StringEnumConverter::NameOf(item).value_or("None"));
}

std::string ColoringCharacterPath(CharacterID c) { return "Characters/" + NameOf(c) + "/Coloring"; }
std::string ColoringItemPath(CharacterID c, ItemId i) { return "Characters/" + NameOf(c) + "/Items/" + NameOf(i); }
std::string HubPath(CharacterID c) { return "Characters/" + NameOf(c) + "/Hub"; }
std::string NextCharacterButtonPath(CharacterID c) { return "Characters/" + NameOf(c) + "/NextCharacterButton"; }
std::string InteractionCharacterPath(CharacterID c) { return "Characters/" + NameOf(c) + "/Interaction"; }
std::string InteractionScenePath(CharacterID c, ItemId i) {
  return "Characters/" + NameOf(c) + "/InteractionScenes/" + NameOf(i);
}

std::string CharacterArtFolder(CharacterID c) { return "Art/Characters/" + NameOf(c); }
// The kind of content comes before the character here, unlike in the template paths:
// "Art/Items/Vorlo/Item2" against "Characters/Vorlo/Items/Item2".
std::string ItemArtFolder(CharacterID c, ItemId i) { return "Art/Items/" + NameOf(c) + "/" + NameOf(i); }
std::string HubArtFolder(CharacterID c) { return "Art/Hubs/" + NameOf(c); }

std::string ColoringControllerPath(CharacterID c) {
  return "Animations/Characters/" + NameOf(c) + "/Coloring/Controller";
}
std::string InteractionControllerPath(CharacterID c) {
  return "Animations/Characters/" + NameOf(c) + "/Interaction/Controller";
}
std::string MainMenuControllerPath(CharacterID c) {
  return "Animations/Characters/" + NameOf(c) + "/MainMenu/Controller";
}
std::string RigPath(CharacterID c) { return "Animations/Characters/" + NameOf(c) + "/Rig"; }

std::string CharacterNameVoice(CharacterID c) { return "v_Characters." + NameOf(c); }
// Voice keys are joined with dots, not slashes. The character is part of the key because item
// names repeat across characters.
std::string ItemNameVoice(CharacterID c, ItemId i) { return "v_Items." + NameOf(c) + "." + NameOf(i); }

}  // namespace game::content

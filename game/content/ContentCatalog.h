// Where the content of each character and item lives: its template paths (the entries of
// "Configs/PrefabsContainer"), its baked art folders, its animator controllers and its voice keys.
#pragma once
#include <array>
#include <string>

#include "app/session/CharacterID.h"
#include "app/session/ItemId.h"

namespace game::content {

inline constexpr std::array kCharacters{CharacterID::Vorlo, CharacterID::Tumik, CharacterID::Plinn, CharacterID::Reeva,
                                        CharacterID::Gobbi};
inline constexpr std::array kItems{ItemId::Item1, ItemId::Item2, ItemId::Item3, ItemId::Item4, ItemId::Item5};

std::string NameOf(CharacterID character);
std::string NameOf(ItemId item);

// Template paths.
std::string ColoringCharacterPath(CharacterID character);
std::string ColoringItemPath(CharacterID character, ItemId item);
std::string HubPath(CharacterID character);
std::string NextCharacterButtonPath(CharacterID character);
std::string InteractionCharacterPath(CharacterID character);
std::string InteractionScenePath(CharacterID character, ItemId item);

// Baked art.
std::string CharacterArtFolder(CharacterID character);
std::string ItemArtFolder(CharacterID character, ItemId item);
std::string HubArtFolder(CharacterID character);

// Animator controllers and the rig their clips animate.
std::string ColoringControllerPath(CharacterID character);
std::string InteractionControllerPath(CharacterID character);
std::string MainMenuControllerPath(CharacterID character);
std::string RigPath(CharacterID character);
constexpr const char* kNextCharacterButtonController = "Animations/NextCharacterButton/Controller";
constexpr const char* kInteractionSceneController = "Animations/InteractionScene/Controller";

// Voice keys of the names.
std::string CharacterNameVoice(CharacterID character);
std::string ItemNameVoice(CharacterID character, ItemId item);

}  // namespace game::content

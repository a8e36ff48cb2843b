// Scene identifiers; a value's name is the name of the scene it loads.
#pragma once
#include <array>
#include <optional>
#include <string>

enum class LevelId {
  Logo = 0,
  MainMenu = 1,
  SelectCharacter = 2,
  CharacterInteraction = 3,
  Coloring = 10,
};

// Every defined level, in value order (there are no values 4 to 9).
inline constexpr std::array<LevelId, 5> kAllLevels = {LevelId::Logo, LevelId::MainMenu, LevelId::SelectCharacter,
                                                      LevelId::CharacterInteraction, LevelId::Coloring};

// What `CurrentLevel` reads while a scene that no level names is open (a demo scene).
inline constexpr LevelId kNoLevel = static_cast<LevelId>(-1);

const char* LevelName(LevelId id);
// Exact, case-sensitive match of a level's name.
std::optional<LevelId> ParseLevelId(const std::string& name);

/*
 * Maps levels to scene names and back; parsing compares against LevelName, so both directions
 * share one table.
 */
#include "app/scenes/LevelId.h"

const char* LevelName(LevelId id) {
  switch (id) {
    case LevelId::Logo: return "Logo";
    case LevelId::MainMenu: return "MainMenu";
    case LevelId::SelectCharacter: return "SelectCharacter";
    case LevelId::CharacterInteraction: return "CharacterInteraction";
    case LevelId::Coloring: return "Coloring";
  }
  // Reached by values without an enumerator, such as kNoLevel.
  return "";
}

std::optional<LevelId> ParseLevelId(const std::string& name) {
  for (LevelId id : kAllLevels)
    if (name == LevelName(id)) return id;
  return std::nullopt;
}

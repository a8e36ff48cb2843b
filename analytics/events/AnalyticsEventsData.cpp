/*
 * Maps levels to the screen ids used in funnel events and gives the play cycle number as text.
 */
#include "analytics/events/AnalyticsEventsData.h"

#include "app/files/SavesService.h"
#include "engine/di/Container.h"

namespace Analytics {

// Built on the first call and shared afterwards. For a level that is not listed, the funnel's
// StartScreen and ContinueScreen do nothing.
const std::map<LevelId, std::string>& AnalyticsEventsData::ScenesIds() {
  static const std::map<LevelId, std::string> ids = {{LevelId::MainMenu, "MainMenu"},
                                                     {LevelId::SelectCharacter, "SelectCharacter"},
                                                     {LevelId::Coloring, "Coloring"},
                                                     {LevelId::CharacterInteraction, "CharacterInteraction"}};
  return ids;
}

AnalyticsEventsData::AnalyticsEventsData(engine::di::Container& c)
    : _savesService(c.TryResolve<Common::Architecture::SavesService>()) {}

// Gives "0" when no saves service is bound.
std::string AnalyticsEventsData::CurrentGameCycleId() const {
  return std::to_string(_savesService ? _savesService->CycleNumber() : 0);
}

}  // namespace Analytics

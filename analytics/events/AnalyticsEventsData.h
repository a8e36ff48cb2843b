// The funnel's screen ids of the levels and the play cycle as analytics reports it.
#pragma once
#include <map>
#include <string>

#include "app/scenes/LevelId.h"

namespace Common::Architecture {
class SavesService;
}
namespace engine::di {
class Container;
}

namespace Analytics {

class AnalyticsEventsData {
 public:
  // Logo has no screen id.
  static const std::map<LevelId, std::string>& ScenesIds();

  explicit AnalyticsEventsData(engine::di::Container& c);
  std::string CurrentGameCycleId() const;

 private:
  Common::Architecture::SavesService* _savesService = nullptr;
};

}  // namespace Analytics

/*
 * Serves the play-cycle counter from a record held in memory, loading it on demand when a caller
 * comes before initialisation.
 */
#include "app/files/SavesService.h"

#include "app/files/AbstractSavesService-inl.h"
#include "engine/core/Log.h"

namespace Common::Architecture {

template class AbstractSavesService<SavesData>;

SavesService::SavesService(CycleNumberPropertySetter analyticsUserProperties)
    : _analyticsUserProperties(std::move(analyticsUserProperties)) {}

int SavesService::CycleNumber() const {
  if (!_savesData) {
    engine::Log::Warning("saves: CycleNumber read before the service was initialised, loading now");
    // Loading fills _savesData, so this const getter has to cast its constness away; the return
    // below relies on Load leaving a record behind.
    const_cast<SavesService*>(this)->Load();
  }
  return _savesData->CycleNumber();
}

void SavesService::SetCycleNumber(int value) {
  if (!_savesData) {
    // Loading first keeps a stored record from being replaced by a default one.
    engine::Log::Warning("saves: CycleNumber written before the service was initialised, loading now");
    Load();
  }
  _savesData->SetCycleNumber(value);
  // Calling an empty std::function throws, so a service built without a setter skips the report.
  if (_analyticsUserProperties) _analyticsUserProperties(std::to_string(value));
  Save();
}

}  // namespace Common::Architecture

// The file side of AbstractSavesService: include in the one .cpp that instantiates a service's base.
#pragma once
#include <memory>
#include <optional>

#include "app/files/AbstractSavesService.h"
#include "app/files/FileManager.h"
#include "engine/core/Log.h"

namespace Common::Architecture {

template <typename T>
requires std::is_base_of_v<AbstractSavesData, T>
void AbstractSavesService<T>::Load() {
  std::optional<T> stored;
  bool readable = Utils::FileManager::TryLoad<T>(SaveFileName, stored);
  std::shared_ptr<T> record = stored ? std::make_shared<T>(std::move(*stored)) : nullptr;
  _savesData = ProcessingSaves(std::move(record));
  if (!_savesData) {
    // A cut-short or damaged file must not stop the app from starting.
    if (!readable) engine::Log::Warning("saves: the save file cannot be read, starting from the default record");
    _savesData = LoadDefault();
    Save();
  }
}

template <typename T>
requires std::is_base_of_v<AbstractSavesData, T>
void AbstractSavesService<T>::Save() {
  if (_savesData) Utils::FileManager::Save<T>(SaveFileName, *_savesData);
}

}  // namespace Common::Architecture

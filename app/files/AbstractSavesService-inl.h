// The file side of AbstractSavesService: include in the one .cpp that instantiates a service's base.
#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>

#include "app/files/AbstractSavesService.h"
#include "app/files/FileManager.h"
#include "engine/core/Log.h"

namespace Common::Architecture {

// A missing file counts as readable with no record, so ProcessingSaves is also called with null
// and an override must accept that. If it returns null, the default record takes over, even when
// the file itself was readable.
template <typename T>
requires std::is_base_of_v<AbstractSavesData, T>
void AbstractSavesService<T>::Load() {
  std::optional<T> stored;
  bool readable = Utils::FileManager::TryLoad<T>(SaveFileName, stored);
  std::shared_ptr<T> record = stored ? std::make_shared<T>(std::move(*stored)) : nullptr;
  _savesData = ProcessingSaves(std::move(record));
  if (!_savesData) {
    // A cut-short or damaged file must not stop the app from starting.
    if (!readable) SetAsideUnreadable();
    // Must follow the set-aside, because Save writes to the same file name. With the base
    // LoadDefault the record stays null and Save writes nothing.
    _savesData = LoadDefault();
    Save();
  }
}

template <typename T>
requires std::is_base_of_v<AbstractSavesData, T>
void AbstractSavesService<T>::SetAsideUnreadable() {
  const std::string from = Utils::FileManager::GetFileFullPath(SaveFileName);
  const std::string to = Utils::FileManager::GetFileFullPath(CorruptSaveFileName);
  std::error_code ec;
  // The error_code form reports failure without throwing, so Load can still go on to the default
  // record. A file already kept under the corrupt name is replaced.
  if (!from.empty() && !to.empty()) std::filesystem::rename(from, to, ec);
  if (from.empty() || to.empty() || ec) {
    engine::Log::Error("saves: the save file cannot be read and cannot be kept as " + std::string(CorruptSaveFileName) +
                       " (" + ec.message() + "), starting from the default record");
    return;
  }
  engine::Log::Warning("saves: the save file cannot be read, kept as " + to + ", starting from the default record");
}

template <typename T>
requires std::is_base_of_v<AbstractSavesData, T>
void AbstractSavesService<T>::Save() {
  if (_savesData) Utils::FileManager::Save<T>(SaveFileName, *_savesData);
}

}  // namespace Common::Architecture

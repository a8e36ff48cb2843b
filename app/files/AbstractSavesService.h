// Keeps the app's one save file "Saves" in AppCache: loaded in the initialise pass, created with
// the default record when missing, rewritten from the default record when it cannot be read.
#pragma once
#include <memory>
#include <optional>
#include <type_traits>

#include "app/files/AbstractSavesData.h"
#include "app/files/FileManager.h"
#include "engine/core/Log.h"
#include "engine/di/Interfaces.h"

namespace Common::Architecture {

template <typename T>
requires std::is_base_of_v<AbstractSavesData, T>
class AbstractSavesService : public engine::di::IInitializable {
 public:
  static constexpr const char* SaveFileName = "Saves";

  void Initialize() override { Load(); }

 protected:
  virtual void Load() {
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
  // Upgrades an older record; the base keeps it as it is.
  virtual std::shared_ptr<T> ProcessingSaves(std::shared_ptr<T> data) { return data; }
  virtual std::shared_ptr<T> LoadDefault() { return nullptr; }
  virtual void Save() {
    if (_savesData) Utils::FileManager::Save<T>(SaveFileName, *_savesData);
  }

  std::shared_ptr<T> _savesData;
};

}  // namespace Common::Architecture

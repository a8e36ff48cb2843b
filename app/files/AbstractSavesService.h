// Keeps the app's one save file "Saves" in AppCache: loaded in the initialise pass, created with
// the default record when missing, rewritten from the default record when it cannot be read (the
// unreadable file is kept beside it as "Saves.corrupt").
// The file side is in AbstractSavesService-inl.h, so users of a service do not pull in JSON; a
// service's .cpp includes it and instantiates the template once.
#pragma once
#include <memory>
#include <type_traits>

#include "app/files/AbstractSavesData.h"
#include "engine/di/Interfaces.h"

namespace Common::Architecture {

template <typename T>
requires std::is_base_of_v<AbstractSavesData, T>
class AbstractSavesService : public engine::di::IInitializable {
 public:
  static constexpr const char* SaveFileName = "Saves";
  static constexpr const char* CorruptSaveFileName = "Saves.corrupt";

  void Initialize() override { Load(); }

 protected:
  virtual void Load();
  // Upgrades an older record; the base keeps it as it is.
  virtual std::shared_ptr<T> ProcessingSaves(std::shared_ptr<T> data) { return data; }
  virtual std::shared_ptr<T> LoadDefault() { return nullptr; }
  virtual void Save();
  // Moves an unreadable save file aside, so the default record written next does not destroy it.
  static void SetAsideUnreadable();

  std::shared_ptr<T> _savesData;
};

}  // namespace Common::Architecture

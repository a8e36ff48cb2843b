#include "app/authors/AuthorsListHolder.h"

#include <optional>

#include "app/files/FileManager.h"
#include "engine/core/Log.h"
#include "engine/storage/Resources.h"

namespace Common::AuthorsList {

const std::vector<CategoryData>& AuthorsListHolder::GetAuthorsList() {
  if (!_cachedList.empty()) return _cachedList;
  if (!engine::Resources::Find(kFilePath)) {
    engine::Log::Warning(std::string("AuthorsListHolder: ") + kFilePath + " is missing; the credits list is empty");
    return _cachedList;
  }
  // A broken file is logged by the file manager and reads as nothing.
  std::optional<std::vector<CategoryData>> list =
      Utils::FileManager::LoadFromResources<std::vector<CategoryData>>(kFilePath);
  if (list) _cachedList = std::move(*list);
  return _cachedList;
}

}  // namespace Common::AuthorsList

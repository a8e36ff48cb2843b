// Holds the credits list, read from the built-in file on first use. An empty result (a missing or
// broken file) is not kept: the next call reads the file again.
#pragma once
#include <vector>

#include "app/authors/AuthorsListData.h"

namespace Common::AuthorsList {

class AuthorsListHolder {
 public:
  static constexpr const char* kFilePath = "Configs/AutorsList.json";

  virtual ~AuthorsListHolder() = default;
  virtual const std::vector<CategoryData>& GetAuthorsList();

 private:
  std::vector<CategoryData> _cachedList;
};

}  // namespace Common::AuthorsList

// The credits as the built-in file lists them: categories of posts (roles), each with its members.
#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Common::AuthorsList {

struct PostData {
  std::string PostId;
  std::string PostName;
  std::vector<std::string> Members;
};

struct CategoryData {
  std::string CategoryId;
  std::string CategoryName;
  std::vector<PostData> Posts;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(PostData, PostId, PostName, Members)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(CategoryData, CategoryId, CategoryName, Posts)

}  // namespace Common::AuthorsList

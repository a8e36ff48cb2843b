// Built-in resources by path ("Configs/Version", with or without the file's extension) from the
// resources root: the one the executable sets, else $TP_RESOURCES, the build tree's and the
// source tree's resources folders, searched in that order.
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Log.h"

namespace engine {

class Resources {
 public:
  // Only this root is searched from now on; an empty path restores the default search.
  static void SetRoot(const std::filesystem::path& root);
  static std::vector<std::filesystem::path> Roots();

  // The file for `path`: the exact file, else the first file (by name) in its folder whose name
  // without extension is the path's last segment. Nothing for a missing or unsafe path.
  static std::optional<std::filesystem::path> Find(std::string_view path);
  static bool Exists(std::string_view path) { return Find(path).has_value(); }
  static std::optional<std::string> LoadText(std::string_view path);
  static std::optional<std::vector<uint8_t>> LoadBytes(std::string_view path);
  // The JSON resource at `path`, parsed. When it is missing or no valid JSON, one line at `level`
  // names `who` (the loader, as its other log lines do) and the path, and nothing is returned.
  static std::optional<nlohmann::json> LoadJson(std::string_view path, std::string_view who,
                                                LogLevel level = LogLevel::Error);
};

}  // namespace engine

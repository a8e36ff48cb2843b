// Keeps paths that come from data (file names, resource names, save paths) inside their root:
// no absolute paths, no ".." segments, nothing that resolves (through links) outside the root.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class SafePath {
 public:
  // Why `relative` is refused, or nothing when it is an acceptable relative path.
  static std::optional<std::string> Problem(std::string_view relative);
  // root/relative when it stays inside root; otherwise nothing and one log line naming `who`.
  static std::optional<std::filesystem::path> Resolve(const std::filesystem::path& root, std::string_view relative,
                                                      std::string_view who);
};

}  // namespace engine

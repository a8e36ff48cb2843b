/*
 * Decides whether a path that came from data may be used under a root. Problem judges the text
 * alone, without touching the disk; Resolve runs it first, then compares root and target with
 * their links followed.
 */
#include "engine/storage/SafePath.h"

#include <system_error>

#include "engine/core/Log.h"

namespace engine {

std::optional<std::string> SafePath::Problem(std::string_view relative) {
  if (relative.empty()) return "empty path";
  if (relative.find('\0') != std::string_view::npos) return "path holds a NUL character";
  if (relative.front() == '/') return "absolute path";
  size_t start = 0;
  // Whole segments are compared, so "a..b" passes and "a/../b" is refused.
  while (start <= relative.size()) {
    size_t end = relative.find('/', start);
    if (end == std::string_view::npos) end = relative.size();
    if (relative.substr(start, end - start) == "..") return "\"..\" segment";
    start = end + 1;
  }
  return std::nullopt;
}

std::optional<std::filesystem::path> SafePath::Resolve(const std::filesystem::path& root, std::string_view relative,
                                                       std::string_view who) {
  auto refuse = [&](const std::string& why) -> std::optional<std::filesystem::path> {
    Log::Warning(std::string(who) + ": refused path \"" + std::string(relative) + "\": " + why);
    return std::nullopt;
  };
  if (auto problem = Problem(relative)) return refuse(*problem);
  std::filesystem::path joined = root / std::filesystem::path(relative);
  // Symbolic links inside the root could still point outside it.
  std::error_code ec;
  // The weak form accepts a path whose last parts don't exist yet, so a file about to be created
  // can be checked too.
  auto realRoot = std::filesystem::weakly_canonical(root, ec);
  if (ec) return refuse("root cannot be resolved: " + ec.message());
  auto realPath = std::filesystem::weakly_canonical(joined, ec);
  if (ec) return refuse("cannot be resolved: " + ec.message());
  auto rel = realPath.lexically_relative(realRoot);
  // With root "/data", a target "/data/a" gives "a", while "/other/a" gives "../other/a" and is
  // refused. An empty result means no relative path exists.
  if (rel.empty() || *rel.begin() == "..") return refuse("resolves outside " + root.string());
  return joined;
}

}  // namespace engine

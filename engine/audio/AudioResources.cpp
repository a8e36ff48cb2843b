/*
 * Finds sound files on disk beneath one root folder. A lookup first vets the relative path segment
 * by segment, then joins it to the root and tries the extensions in order. The root setting
 * belongs to the current run context, and its mutex is held only while the setting is read or
 * written, not during the file checks.
 */
#include "engine/audio/AudioResources.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>

#include "engine/core/RunContext.h"

namespace engine {
namespace {
// The run's sound root; empty for the default.
struct AudioResourcesState {
  std::mutex mutex;
  std::string root;
};
AudioResourcesState& S() { return RunContext::Current().get<AudioResourcesState>(); }
}  // namespace

std::string AudioResources::Root() {
  AudioResourcesState& s = S();
  std::lock_guard lock(s.mutex);
  // A root that was set wins over the environment, and setting an empty one brings the fallbacks
  // back.
  if (!s.root.empty()) return s.root;
  if (const char* env = std::getenv("TP_RESOURCES"); env && *env) return env;
#ifdef TP_BUILD_RESOURCES
  return TP_BUILD_RESOURCES;
#else
  return "resources";
#endif
}

void AudioResources::SetRoot(std::string dir) {
  AudioResourcesState& s = S();
  std::lock_guard lock(s.mutex);
  s.root = std::move(dir);
}

bool AudioResources::IsSafePath(const std::string& path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos) return false;
  if (path.find('\0') != std::string::npos) return false;
  size_t start = 0;
  // The bound is inclusive so that a trailing slash is caught: for "a/" start becomes 2, equal to
  // the size, and the empty last segment is refused.
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    std::string segment = path.substr(start, end - start);
    // Whole segments are compared, so a name such as "a..b" passes.
    if (segment.empty() || segment == "." || segment == "..") return false;
    start = end + 1;
  }
  return true;
}

std::string AudioResources::Resolve(const std::string& path, std::initializer_list<const char*> extensions) {
  if (!IsSafePath(path)) return "";
  const std::string base = Root() + "/" + path;
  std::error_code ec;
  for (const char* ext : extensions) {
    std::string candidate = base + ext;
    // The error_code overload keeps a failing check from throwing; the loop just moves on to the
    // next extension.
    if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
  }
  return "";
}

}  // namespace engine

#include "engine/audio/AudioResources.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>

namespace engine {
namespace {
std::mutex g_mutex;
std::string g_root;
}  // namespace

std::string AudioResources::Root() {
  std::lock_guard lock(g_mutex);
  if (!g_root.empty()) return g_root;
  if (const char* env = std::getenv("TP_RESOURCES"); env && *env) return env;
#ifdef TP_BUILD_RESOURCES
  return TP_BUILD_RESOURCES;
#else
  return "resources";
#endif
}

void AudioResources::SetRoot(std::string dir) {
  std::lock_guard lock(g_mutex);
  g_root = std::move(dir);
}

bool AudioResources::IsSafePath(const std::string& path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos) return false;
  if (path.find('\0') != std::string::npos) return false;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    std::string segment = path.substr(start, end - start);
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
    if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
  }
  return "";
}

}  // namespace engine

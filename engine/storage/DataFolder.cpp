#include "engine/storage/DataFolder.h"

#include <cstdlib>
#include <mutex>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {
std::mutex g_mutex;
std::filesystem::path g_path;

// XDG says a relative value is invalid and must be ignored.
bool UsableBase(const char* value) { return value && *value && std::filesystem::path(value).is_absolute(); }
}  // namespace

void DataFolder::SetPath(const std::filesystem::path& folder) {
  std::lock_guard lock(g_mutex);
  g_path = folder.empty() ? folder : std::filesystem::absolute(folder);
}

std::filesystem::path DataFolder::DefaultPath() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); UsableBase(xdg))
    return std::filesystem::path(xdg) / kAppFolderName;
  if (const char* home = std::getenv("HOME"); UsableBase(home))
    return std::filesystem::path(home) / ".local" / "share" / kAppFolderName;
  Log::Warning("data folder: neither XDG_DATA_HOME nor HOME is set, using ./" + std::string(kAppFolderName));
  return std::filesystem::absolute(kAppFolderName);
}

std::filesystem::path DataFolder::Path() {
  std::filesystem::path path;
  {
    std::lock_guard lock(g_mutex);
    path = g_path;
  }
  if (path.empty()) path = DefaultPath();
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  if (ec) Log::Error("data folder: cannot create " + path.string() + ": " + ec.message());
  return path;
}

}  // namespace engine

/*
 * Holds the folder chosen for the current run behind a mutex and, while none is set, works the
 * default out from the environment on every Path call.
 */
#include "engine/storage/DataFolder.h"

#include <cstdlib>
#include <mutex>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/RunContext.h"

namespace engine {
namespace {
// The run's folder; empty for the default.
struct DataFolderState {
  std::mutex mutex;
  std::filesystem::path path;
};
DataFolderState& S() { return RunContext::Current().get<DataFolderState>(); }

// XDG says a relative value is invalid and must be ignored.
bool UsableBase(const char* value) { return value && *value && std::filesystem::path(value).is_absolute(); }
}  // namespace

void DataFolder::SetPath(const std::filesystem::path& folder) {
  DataFolderState& s = S();
  std::lock_guard lock(s.mutex);
  // Made absolute now, so a later change of working directory does not move it. An empty path is
  // stored as it is, since that marks the default.
  s.path = folder.empty() ? folder : std::filesystem::absolute(folder);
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
    DataFolderState& s = S();
    std::lock_guard lock(s.mutex);
    // Copied out so that the lock is released before the environment and the disk are touched.
    path = s.path;
  }
  if (path.empty()) path = DefaultPath();
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  // The path is returned all the same, so callers must cope with failing file access.
  if (ec) Log::Error("data folder: cannot create " + path.string() + ": " + ec.message());
  return path;
}

}  // namespace engine

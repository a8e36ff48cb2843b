/*
 * Deletes the cache folder inside a given data folder once Refusal has found no objection. Refusal
 * returns the reason of the first test that fails, and ClearCache logs it and leaves the disk
 * untouched.
 */
#include "debug/AppDataCleaner.h"

#include <cstdlib>
#include <system_error>

#include "app/files/FileManager.h"
#include "engine/core/Log.h"
#include "engine/storage/PrefsStore.h"

namespace Common::Debug {
namespace fs = std::filesystem;

std::string AppDataCleaner::Refusal(const fs::path& folder) {
  if (folder.empty()) return "the data folder is not set";
  if (!folder.is_absolute()) return "the data folder " + folder.string() + " is not an absolute path";
  std::error_code ec;
  // Links and ".." are resolved first, so "/data/.." is recognised as the root and a roundabout
  // path to the home folder still compares equal to it.
  const fs::path canonical = fs::weakly_canonical(folder, ec);
  if (ec || canonical.empty() || canonical == canonical.root_path())
    return "the data folder " + folder.string() + " is a file system root";
  if (const char* home = std::getenv("HOME"); home && *home && fs::weakly_canonical(home, ec) == canonical)
    return "the data folder " + folder.string() + " is the home folder";
  // The app's own folder holds its preference file or its cache folder.
  if (!fs::exists(canonical / engine::PrefsStore::kFileName, ec) &&
      !fs::is_directory(canonical / Utils::FileManager::kCacheFolderName, ec))
    return "the data folder " + folder.string() + " holds none of the app's files";
  return "";
}

bool AppDataCleaner::ClearCache(const fs::path& folder) {
  if (std::string why = Refusal(folder); !why.empty()) {
    engine::Log::Error("debug panel: the cache is not cleared: " + why);
    return false;
  }
  const fs::path cache = folder / Utils::FileManager::kCacheFolderName;
  std::error_code ec;
  // A cache folder that does not exist is no error for remove_all, so clearing twice succeeds both
  // times.
  fs::remove_all(cache, ec);
  if (ec) {
    engine::Log::Error("debug panel: cannot clear " + cache.string() + ": " + ec.message());
    return false;
  }
  engine::Log::Info("debug panel: cleared " + cache.string());
  return true;
}

}  // namespace Common::Debug

// Clears what the app itself wrote in its data folder (its cache folder), and only after checking
// that the folder is one the app may clear: the data folder can be pointed anywhere from the
// command line, and a developer button must never empty someone's home or a disk.
#pragma once
#include <filesystem>
#include <string>

namespace Common::Debug {

struct AppDataCleaner {
  // Why `folder` must not be cleared, or "" when it may.
  static std::string Refusal(const std::filesystem::path& folder);
  // Removes the app's cache folder under `folder`; files of anyone else stay. False (logged) when
  // refused or when the removal failed.
  static bool ClearCache(const std::filesystem::path& folder);
};

}  // namespace Common::Debug

// The persistent per-app data folder: given by the executable (--data-dir) or the XDG data folder.
#pragma once
#include <filesystem>
#include <string>

namespace engine {

class DataFolder {
 public:
  // Folder under the XDG data home that holds this app's data when no folder is given.
  static constexpr const char* kAppFolderName = "toddlepaint";

  // Every later Path() answers this folder; an empty path restores the default.
  static void SetPath(const std::filesystem::path& folder);
  // The folder, created when missing.
  static std::filesystem::path Path();
  // $XDG_DATA_HOME/<app>, else ~/.local/share/<app>.
  static std::filesystem::path DefaultPath();
};

}  // namespace engine

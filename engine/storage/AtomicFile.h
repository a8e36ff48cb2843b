// Whole-file reads and crash-safe whole-file writes: a write goes to a temporary file in the same
// folder, is flushed to disk and then renamed over the target, so readers see the old or the new
// content and never a torn one.
#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class AtomicFile {
 public:
  // Creates the parent folders when missing. On failure the old file is untouched and `error`
  // (when given) says why.
  static bool Write(const std::filesystem::path& path, std::string_view bytes, std::string* error = nullptr);
  // False when the file is missing or cannot be read; `error` says which.
  static bool Read(const std::filesystem::path& path, std::string& out, std::string* error = nullptr);

  // Whether `filename` is a temporary name Write makes: "." + target name + "." + six letters or digits.
  static bool IsTemporaryName(std::string_view filename);
  // Deletes the temporary files a write killed before its rename left in `folder` (and its
  // subfolders when `recursive`), with one log line when there were any; how many went.
  static int RemoveLeftovers(const std::filesystem::path& folder, bool recursive);
};

}  // namespace engine

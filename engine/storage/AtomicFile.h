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
};

}  // namespace engine

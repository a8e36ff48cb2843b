// An empty folder of a test's own under the system temp folder, gone again when the test ends.
// Named by process and instance, so tests running side by side never share one.
#pragma once
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <system_error>

namespace test_support {

class TempFolder {
 public:
  explicit TempFolder(const std::string& label = "tmp") : path_(NewPath(label)) {
    std::filesystem::remove_all(path_);  // left over by an earlier process with the same id
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ignored;
    if (!keep_) std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::filesystem::path& child) const { return path_ / child; }
  // Leaves the folder behind, to look at after a run.
  void Keep() { keep_ = true; }

 private:
  static std::filesystem::path NewPath(const std::string& label) {
    static std::atomic<int> next{0};
    return std::filesystem::temp_directory_path() /
           ("tp-" + label + "-" + std::to_string(::getpid()) + "-" + std::to_string(next++));
  }

  std::filesystem::path path_;
  bool keep_ = false;
};

}  // namespace test_support

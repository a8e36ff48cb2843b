// Shared fixture bits for the storage tests: a fresh temporary folder and captured log lines.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace storage_test {

class TempFolderTest : public ::testing::Test {
 protected:
  // An output stream does not create folders, so the parents are made first. The unnamed stream
  // closes at the end of its statement, so the bytes are complete for the next line.
  static void WriteRaw(const std::filesystem::path& p, const std::string& bytes) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
  }
  static std::string ReadRaw(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  // Folder iteration has no fixed order, so the names are sorted for comparison. Subfolders are
  // listed too, but not entered.
  std::vector<std::string> FilesIn(const std::filesystem::path& folder) const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  // The order matters: members are initialised as declared, and dir_ is taken from folder_.
  test_support::TempFolder folder_{"storage"};
  std::filesystem::path dir_ = folder_.path();
  test_support::LogCapture problems_{engine::LogLevel::Warning};
};

}  // namespace storage_test

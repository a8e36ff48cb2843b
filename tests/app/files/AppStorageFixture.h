// Fixture for tests of the app's files and preferences: a fresh data folder with its own preference
// store, and the warning and error lines logged meanwhile.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/storage/DataFolder.h"
#include "engine/storage/PrefsStore.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace app_test {

class AppStorageFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(dir_ / "data");
    engine::DataFolder::SetPath(dir_ / "data");
    OpenStore();
  }
  void TearDown() override { store_.reset(); }
  // A restart: the store commits and a new one reads the same folder.
  void OpenStore() {
    store_.reset();
    store_ = std::make_unique<engine::PrefsStore>(dir_ / "data");
  }
  std::filesystem::path CacheFile(const std::string& name) const { return dir_ / "data" / "AppCache" / name; }
  static void WriteRaw(const std::filesystem::path& p, const std::string& bytes) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
  }
  static std::string ReadRaw(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }

  test_support::TempFolder folder_{"app"};
  std::filesystem::path dir_ = folder_.path();
  std::unique_ptr<engine::PrefsStore> store_;
  test_support::LogCapture problems_{engine::LogLevel::Warning};
};

}  // namespace app_test

// Fixture for tests of the app's files and preferences: a fresh data folder with its own preference
// store, and the warning and error lines logged meanwhile.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PrefsStore.h"

namespace app_test {

class AppStorageFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : name)
      if (c == '/') c = '_';
    dir_ = std::filesystem::path(::testing::TempDir()) / ("app_" + name + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_ / "data");
    engine::DataFolder::SetPath(dir_ / "data");
    engine::Log::SetSink([this](engine::LogLevel level, const std::string& line) {
      if (level != engine::LogLevel::Info) problems_.push_back(line);
    });
    OpenStore();
  }
  void TearDown() override {
    store_.reset();
    engine::Log::SetSink({});
    engine::DataFolder::SetPath({});
    std::filesystem::remove_all(dir_);
  }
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

  std::filesystem::path dir_;
  std::unique_ptr<engine::PrefsStore> store_;
  std::vector<std::string> problems_;
};

}  // namespace app_test

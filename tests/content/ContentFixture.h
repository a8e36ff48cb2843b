// A run for the content framework's tests: a world whose unscaled clock is the network's clock, a
// data folder of its own (so AppCache is fresh), a web loader with a settable raw language, and
// helpers to step until an answer is in and to read the cache files as they lie on disk.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "app/localization/ILocalizationController.h"
#include "content/loader/ContentDomain.h"
#include "content/loader/ZlkWebLoader.h"
#include "engine/core/World.h"
#include "engine/net/Http.h"
#include "engine/storage/DataFolder.h"
#include "support/ContentServer.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace content_test {

class FakeLocalization : public Localization::ILocalizationController {
 public:
  std::string raw = "en";
  std::string DefaultLanguageCode() const override { return "en"; }
  std::string CurrentRawLanguageCode() const override { return raw; }
  std::string CurrentLanguageCode() const override { return raw; }
  bool IsArabic() const override { return false; }
  std::string GetLanguageCode() const override { return raw; }
  void LocalizationChange(const std::string&, bool) override {}
  bool HasText(const std::string&) const override { return false; }
  std::string GetText(const std::string&) override { return {}; }
  engine::Prefab GetSceneObject(const std::string&) override { return {}; }
};

class ContentFixture : public ::testing::Test {
 public:
  static constexpr const char* kOwnApp = "com.vantrel.toddlepaint";
  static constexpr const char* kOwnCategory = "Creativity";

 protected:
  ContentFixture() {
    std::filesystem::create_directories(Data());
    engine::DataFolder::SetPath(Data());
    ZLK::Loader::ContentDomain::Set(test_support::ContentServer::kDomain);
    engine::net::Http::SetClock([this] { return world.clock().unscaledTime(); });
  }
  ~ContentFixture() override {
    engine::net::Http::CancelAll();
    engine::net::Http::SetClock(nullptr);
  }

  std::filesystem::path Data() const { return folder.path() / "data"; }
  std::filesystem::path Cache(const std::string& relative) const { return Data() / "AppCache" / relative; }

  // Points the network at `server` (connect-to and its CA); without a server, at a closed port.
  void Point(const test_support::ContentServer& server) {
    ASSERT_TRUE(server.running()) << "the content server did not start";
    ASSERT_TRUE(engine::net::Http::Configure({server.connectTo(), test_support::ContentServer::CaFile()}));
  }
  void PointNowhere() {
    ASSERT_TRUE(engine::net::Http::Configure({"127.0.0.1:1", test_support::ContentServer::CaFile()}));
  }

  // Frames until `done` holds (bounded), then a few more in which nothing else may arrive.
  // `step` larger than a frame jumps the clock over time limits (stalls, drips) in a few frames.
  void RunUntil(const std::function<bool()>& done, int waitMs = 20, double step = 1.0 / 60, int maxFrames = 4000) {
    for (int i = 0; i < maxFrames && !done(); ++i) {
      engine::net::Http::Poll(waitMs);
      world.Step(step);
    }
    for (int i = 0; i < 5; ++i) {
      engine::net::Http::Poll(5);
      world.Step(1.0 / 60);
    }
  }

  static std::string ReadBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static void WriteBytes(const std::filesystem::path& p, const std::string& bytes) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
  }
  // Every file under AppCache, relative to it, sorted.
  std::vector<std::string> CacheFiles() const {
    std::vector<std::string> out;
    std::error_code ec;
    if (!std::filesystem::exists(Data() / "AppCache")) return out;
    for (const auto& e : std::filesystem::recursive_directory_iterator(Data() / "AppCache", ec))
      if (e.is_regular_file()) out.push_back(std::filesystem::relative(e.path(), Data() / "AppCache").string());
    std::sort(out.begin(), out.end());
    return out;
  }

  test_support::TempFolder folder{"content"};
  test_support::LogCapture problems{engine::LogLevel::Warning};
  FakeLocalization localization;
  engine::World world;
};

}  // namespace content_test

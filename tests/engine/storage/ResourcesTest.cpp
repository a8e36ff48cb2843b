/*
 * Checks two static services that locate files: one loads read-only resources by a path relative
 * to a root, the other picks the folder for user data. Each resource test builds a small tree in
 * its temporary folder and makes it the root before loading. The data folder tests set a path
 * outright or steer the default through environment variables. Roots and environment belong to the
 * whole process, so a test has to set what it relies on.
 */
#include "engine/storage/Resources.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "StorageTestSupport.h"
#include "engine/storage/DataFolder.h"

using engine::Resources;

namespace {

class ResourcesTest : public storage_test::TempFolderTest {
 protected:
  // The base setup runs first, then the files are written, and the root is set last so that
  // lookups see a complete tree.
  void SetUp() override {
    TempFolderTest::SetUp();
    WriteRaw(dir_ / "Configs" / "Version.txt", "1.2.3");
    WriteRaw(dir_ / "Configs" / "PopupsConfig.json", "{\"a\": 1}");
    // The length 6 keeps the zero byte and the byte after it; a plain C string would stop after
    // RIFF.
    WriteRaw(dir_ / "Sounds" / "clip.wav", std::string("RIFF\0\1", 6));
    // Shares its stem with the wav file. By full name ogg sorts before wav, so this one answers
    // when no extension is given, although it was written second.
    WriteRaw(dir_ / "Sounds" / "clip.ogg", "second by name");
    Resources::SetRoot(dir_);
  }
};

TEST_F(ResourcesTest, LoadsByPathWithOrWithoutTheExtension) {
  EXPECT_EQ(Resources::LoadText("Configs/Version"), "1.2.3");
  EXPECT_EQ(Resources::LoadText("Configs/Version.txt"), "1.2.3");
  EXPECT_EQ(Resources::LoadText("Configs/PopupsConfig"), "{\"a\": 1}");
  auto bytes = Resources::LoadBytes("Sounds/clip.wav");
  ASSERT_TRUE(bytes);
  EXPECT_EQ(bytes->size(), 6u);
  // Two files share the name: the first by full name answers, every time.
  EXPECT_EQ(Resources::Find("Sounds/clip")->filename(), "clip.ogg");
}

TEST_F(ResourcesTest, MissingAndFolderPathsGiveNothingQuietly) {
  EXPECT_FALSE(Resources::LoadText("Configs/None"));
  // This path exists but is a folder, which counts as nothing to load and not as a problem.
  EXPECT_FALSE(Resources::LoadText("Configs"));
  EXPECT_FALSE(Resources::LoadText("Nowhere/Version"));
  EXPECT_TRUE(problems_.empty());
}

TEST_F(ResourcesTest, PathsThatLeaveTheRootAreRefusedWithALogLine) {
  // The file really exists one level above the root, so an empty result for it shows a refusal and
  // not a missing file.
  WriteRaw(dir_.parent_path() / "secret.txt", "no");
  EXPECT_FALSE(Resources::LoadText("../secret"));
  // An absolute path is refused even though it points at a file inside the root.
  EXPECT_FALSE(Resources::LoadText((dir_ / "Configs" / "Version.txt").string()));
  EXPECT_EQ(problems_.size(), 2u);
  // It lies beside the test's own folder, so it is removed by hand.
  std::filesystem::remove(dir_.parent_path() / "secret.txt");
}

TEST_F(ResourcesTest, LoadJsonParsesOrLogsOneLineNamingTheLoaderAndThePath) {
  WriteRaw(dir_ / "Configs" / "Broken.json", "{\"a\": ");
  WriteRaw(dir_ / "Configs" / "Empty.json", "");
  struct Case {
    const char* path;
    bool loads;
    const char* problem;  // the end of the one log line, when it does not load
  };
  const Case cases[] = {
      {"Configs/PopupsConfig", true, nullptr},       {"Configs/PopupsConfig.json", true, nullptr},
      {"Configs/None", false, "is missing"},         {"Configs/Broken", false, "is not valid JSON"},
      {"Configs/Empty", false, "is not valid JSON"},
  };
  for (const auto& c : cases) {
    // Lines pile up over the loop, so they are cleared to let each row count its own.
    problems_.clear();
    auto doc = Resources::LoadJson(c.path, "loader");
    EXPECT_EQ(doc.has_value(), c.loads) << c.path;
    if (c.loads) {
      EXPECT_EQ(doc->value("a", 0), 1) << c.path;
      EXPECT_TRUE(problems_.empty()) << c.path;
      continue;
    }
    ASSERT_EQ(problems_.size(), 1u) << c.path;
    // The path appears as the caller gave it, with no extension added: for the third row the line
    // is "loader: resource Configs/None is missing".
    EXPECT_EQ(problems_[0], std::string("loader: resource ") + c.path + " " + c.problem);
  }
}

TEST_F(ResourcesTest, LoadJsonLogsAtTheLevelTheLoaderAsks) {
  std::vector<engine::LogLevel> levels;
  // This sink records just the levels, which the captured texts do not show. The second call names
  // no level and gets Error.
  engine::Log::SetSink([&](engine::LogLevel level, const std::string&) { levels.push_back(level); });
  Resources::LoadJson("Configs/None", "loader", engine::LogLevel::Warning);
  Resources::LoadJson("Configs/None", "loader");
  EXPECT_EQ(levels, (std::vector{engine::LogLevel::Warning, engine::LogLevel::Error}));
}

TEST_F(ResourcesTest, TheDefaultSearchFindsTheBuiltInResources) {
  // An empty root brings back the default search.
  Resources::SetRoot({});
  auto roots = Resources::Roots();
  ASSERT_FALSE(roots.empty());
  // The variable is optional, but when it is set its folder comes before the other roots.
  if (const char* env = std::getenv("TP_RESOURCES")) {
    EXPECT_EQ(roots.front(), env);
  }
}

class DataFolderTest : public storage_test::TempFolderTest {};

TEST_F(DataFolderTest, AGivenFolderWinsAndIsCreated) {
  engine::DataFolder::SetPath(dir_ / "data");
  EXPECT_EQ(engine::DataFolder::Path(), dir_ / "data");
  EXPECT_TRUE(std::filesystem::is_directory(dir_ / "data"));
}

TEST_F(DataFolderTest, TheDefaultFollowsXdgThenHome) {
  // The values are copied into strings because setenv may invalidate the pointers that getenv
  // returned.
  std::string oldXdg = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
  std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
  setenv("XDG_DATA_HOME", (dir_ / "xdg").c_str(), 1);
  EXPECT_EQ(engine::DataFolder::DefaultPath(), dir_ / "xdg" / engine::DataFolder::kAppFolderName);
  // The XDG rules ask for absolute paths, so a relative value is passed over and the default falls
  // back to HOME.
  setenv("XDG_DATA_HOME", "relative/is/ignored", 1);
  setenv("HOME", dir_.c_str(), 1);
  EXPECT_EQ(engine::DataFolder::DefaultPath(), dir_ / ".local" / "share" / engine::DataFolder::kAppFolderName);
  // An empty copy stands for a variable that was not set, so it is removed and not set to an empty
  // text.
  if (oldXdg.empty()) {
    unsetenv("XDG_DATA_HOME");
  } else {
    setenv("XDG_DATA_HOME", oldXdg.c_str(), 1);
  }
  setenv("HOME", oldHome.c_str(), 1);
}

}  // namespace

/*
 * Checks the guard that turns a relative path into one below a root. Problem judges the text
 * alone, while Resolve also follows links on disk and logs a refusal under the caller's name.
 */
#include "engine/storage/SafePath.h"

#include <gtest/gtest.h>

#include "StorageTestSupport.h"

using engine::SafePath;

namespace {

class SafePathTest : public storage_test::TempFolderTest {};

TEST_F(SafePathTest, AcceptsPlainRelativePaths) {
  // Dots inside a longer name are harmless: just a part that is exactly two dots climbs, so
  // "..name" and "a/...b" pass.
  for (const char* ok :
       {"Saves", "ZLK/Crosspromo/com.app/AppInfo.dat", "a/./b", "a//b", "..name", "name..", "a/...b"}) {
    EXPECT_FALSE(SafePath::Problem(ok).has_value()) << ok;
    auto resolved = SafePath::Resolve(dir_, ok, "test");
    ASSERT_TRUE(resolved) << ok;
    EXPECT_EQ(*resolved, dir_ / ok);
  }
  EXPECT_TRUE(problems_.empty());
}

TEST_F(SafePathTest, RefusesEscapesWithOneLogLineEach) {
  // Any climbing part is refused, even in "a/../b", which would end inside the root. The length 3
  // keeps the zero byte in the last text.
  const std::vector<std::string> escapes = {"",          "/etc/passwd", "..",     "../x",
                                            "a/../../x", "a/..",        "a/../b", std::string("a\0b", 3)};
  for (const auto& bad : escapes) {
    EXPECT_TRUE(SafePath::Problem(bad).has_value()) << bad;
    EXPECT_FALSE(SafePath::Resolve(dir_, bad, "test").has_value()) << bad;
  }
  EXPECT_EQ(problems_.size(), escapes.size());
  EXPECT_NE(problems_.back().find("test:"), std::string::npos);
}

TEST_F(SafePathTest, RefusesALinkThatLeadsOutOfTheRoot) {
  auto root = dir_ / "root";
  auto outside = dir_ / "outside";
  std::filesystem::create_directories(root);
  std::filesystem::create_directories(outside);
  std::filesystem::create_directory_symlink(outside, root / "link");
  // The link's target does not exist yet, and the path is still accepted because it leads to a
  // place inside the root.
  std::filesystem::create_directory_symlink(root / "real", root / "inner");
  EXPECT_FALSE(SafePath::Resolve(root, "link/file", "test").has_value());
  EXPECT_TRUE(SafePath::Resolve(root, "inner/file", "test").has_value());
  EXPECT_EQ(problems_.size(), 1u);
}

}  // namespace

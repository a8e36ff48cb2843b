/*
 * Checks that a TempFolder gives a fresh directory even under a repeated name, deletes it with its
 * contents at the end of the scope, and leaves it after Keep.
 */
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using test_support::TempFolder;

TEST(TempFolder, EachIsNewAndEmptyAndGoesWithItsContents) {
  fs::path first, second;
  {
    TempFolder a("same"), b("same");
    first = a.path();
    second = b.path();
    EXPECT_NE(first, second);
    EXPECT_TRUE(fs::is_directory(first));
    EXPECT_TRUE(fs::is_empty(first));
    fs::create_directories(a / "deep" / "er");
    std::ofstream(a / "deep" / "er" / "file.txt") << "x";
  }
  EXPECT_FALSE(fs::exists(first));
  EXPECT_FALSE(fs::exists(second));
}

TEST(TempFolder, AKeptFolderStays) {
  fs::path kept;
  {
    TempFolder folder("kept");
    folder.Keep();
    kept = folder.path();
  }
  EXPECT_TRUE(fs::is_directory(kept));
  // After Keep the folder is the test's own to delete.
  fs::remove_all(kept);
}

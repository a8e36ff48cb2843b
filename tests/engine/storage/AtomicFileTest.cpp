#include "engine/storage/AtomicFile.h"

#include <gtest/gtest.h>

#include "StorageTestSupport.h"

using engine::AtomicFile;

namespace {

class AtomicFileTest : public storage_test::TempFolderTest {};

TEST_F(AtomicFileTest, ReplacesTheWholeFileAndLeavesNoTemporaryBehind) {
  auto path = dir_ / "sub" / "deeper" / "file";
  ASSERT_TRUE(AtomicFile::Write(path, std::string(100000, 'x')));
  ASSERT_TRUE(AtomicFile::Write(path, std::string("short\0bytes", 11)));
  EXPECT_EQ(ReadRaw(path), std::string("short\0bytes", 11));
  EXPECT_EQ(FilesIn(path.parent_path()), std::vector<std::string>{"file"});
}

TEST_F(AtomicFileTest, NeverClobbersANeighbourWithATemporaryName) {
  WriteRaw(dir_ / "x.tmp", "mine");
  WriteRaw(dir_ / ".x.tmp", "mine too");
  ASSERT_TRUE(AtomicFile::Write(dir_ / "x", "new"));
  EXPECT_EQ(ReadRaw(dir_ / "x.tmp"), "mine");
  EXPECT_EQ(ReadRaw(dir_ / ".x.tmp"), "mine too");
}

TEST_F(AtomicFileTest, AFailedWriteKeepsTheOldStateAndSaysWhy) {
  std::filesystem::create_directories(dir_ / "target");
  WriteRaw(dir_ / "target" / "inside", "old");
  std::string error;
  EXPECT_FALSE(AtomicFile::Write(dir_ / "target", "new", &error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(ReadRaw(dir_ / "target" / "inside"), "old");
  EXPECT_EQ(FilesIn(dir_), std::vector<std::string>{"target"});
}

TEST_F(AtomicFileTest, ReadTellsMissingFromPresent) {
  std::string out = "untouched", error;
  EXPECT_FALSE(AtomicFile::Read(dir_ / "none", out, &error));
  EXPECT_EQ(error, "missing");
  EXPECT_EQ(out, "untouched");
  EXPECT_FALSE(AtomicFile::Read(dir_, out, &error));
  WriteRaw(dir_ / "empty", "");
  EXPECT_TRUE(AtomicFile::Read(dir_ / "empty", out));
  EXPECT_EQ(out, "");
}

}  // namespace

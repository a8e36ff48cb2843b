/*
 * Exercises whole-file replacement on a real temporary folder: write, read back, list the folder,
 * and check that nothing extra is there. The write tests cover success and failure. The last two
 * tests cover a process that died before renaming: one fixes which names count as temporary, the
 * other removes files with such names. Both depend on the same naming rule, so a change to how
 * temporary names are made has to keep them in step.
 */
#include "engine/storage/AtomicFile.h"

#include <gtest/gtest.h>

#include "StorageTestSupport.h"

using engine::AtomicFile;

namespace {

class AtomicFileTest : public storage_test::TempFolderTest {};

TEST_F(AtomicFileTest, ReplacesTheWholeFileAndLeavesNoTemporaryBehind) {
  auto path = dir_ / "sub" / "deeper" / "file";
  // The first write is far longer than the second, so a write that reused the file without cutting
  // it would leave a tail of x. The length 11 is passed because the text holds a zero byte, where
  // a plain C string would end after 5.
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
  // A folder that is not empty cannot be replaced by a file, which makes the write fail at its
  // target.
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
  // A folder exists but cannot be read as a file, so it gives false just as a missing path does.
  EXPECT_FALSE(AtomicFile::Read(dir_, out, &error));
  WriteRaw(dir_ / "empty", "");
  EXPECT_TRUE(AtomicFile::Read(dir_ / "empty", out));
  EXPECT_EQ(out, "");
}

TEST_F(AtomicFileTest, KnowsItsOwnTemporaryNames) {
  struct Row {
    const char* name;
    bool temporary;
  };
  // A temporary name is a dot, a non-empty name, another dot and exactly six letters or digits.
  // Ab12C has five, Ab12C_ has an underscore, and the name with two leading dots has nothing
  // between them.
  const Row rows[] = {{".prefs.json.Ab12Cd", true},  {".Hands.png.XXXXXX", true},
                      {".x.000000", true},           {"prefs.json", false},
                      {".prefs.json", false},        {".prefs.json.Ab12C", false},
                      {".prefs.json.Ab12C_", false}, {"x.Ab12Cd", false},
                      {"..Ab12Cd", false},           {".x.tmp", false}};
  for (const Row& r : rows) EXPECT_EQ(AtomicFile::IsTemporaryName(r.name), r.temporary) << r.name;
}

TEST_F(AtomicFileTest, RemovesLeftoversOfKilledWritesWithOneLogLine) {
  test_support::LogCapture lines;
  // What a process killed between creating and renaming its temporary files leaves behind.
  WriteRaw(dir_ / ".prefs.json.Ab12Cd", "{\"entr");
  WriteRaw(dir_ / "sub" / ".Hands.png.x9Y8z7", "\x89PN");
  WriteRaw(dir_ / "sub" / "deeper" / ".Saves.QwErTy", "ewog");
  WriteRaw(dir_ / "prefs.json", "kept");
  WriteRaw(dir_ / "sub" / ".x.tmp", "kept");
  // Without recursion just the file directly in the folder goes, which leaves two for the
  // recursive call. A call that removes nothing adds no log line.
  EXPECT_EQ(AtomicFile::RemoveLeftovers(dir_, false), 1);
  EXPECT_EQ(lines.Lines().size(), 1u);
  EXPECT_EQ(AtomicFile::RemoveLeftovers(dir_, true), 2);
  EXPECT_EQ(lines.Lines().size(), 2u);
  EXPECT_EQ(AtomicFile::RemoveLeftovers(dir_, true), 0);
  EXPECT_EQ(lines.Lines().size(), 2u);
  EXPECT_EQ(FilesIn(dir_), (std::vector<std::string>{"prefs.json", "sub"}));
  EXPECT_EQ(FilesIn(dir_ / "sub"), (std::vector<std::string>{".x.tmp", "deeper"}));
  EXPECT_TRUE(FilesIn(dir_ / "sub" / "deeper").empty());
  EXPECT_EQ(AtomicFile::RemoveLeftovers(dir_ / "none", true), 0);
  EXPECT_TRUE(problems_.empty());
}

}  // namespace

/*
 * Checks a key-value store that lives in memory and is committed to one JSON file in its folder. A
 * restart is played by destroying a store, whose destructor commits, and constructing another over
 * the same folder. The corrupt-file tests plant bytes before construction, since loading happens
 * there. The world tests attach the store to a stepped world and watch the file to see when a
 * commit happens: after a delay, at once on pause or quit, or again later after a failure.
 */
#include "engine/storage/PrefsStore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "StorageTestSupport.h"
#include "engine/core/World.h"

using engine::PrefsStore;

namespace {

class PrefsStoreTest : public storage_test::TempFolderTest {
 protected:
  std::filesystem::path File() const { return dir_ / PrefsStore::kFileName; }
};

// The inner block matters: the first store must be destroyed, and so committed, before the second
// one reads the folder.
TEST_F(PrefsStoreTest, ValuesSurviveARestartOverTheSameFolder) {
  {
    PrefsStore store(dir_);
    store.SetInt("USER_AGE", 4);
    store.SetFloat("Common.TotalSessionTimer", 12.625f);
    store.SetString("SAVED_LANGUAGE_CODE", "ру");
    store.SetInt("gone", 1);
    store.DeleteKey("gone");
    // JSON has no number for NaN or infinity, so these two values need a form of their own in the
    // file to come back.
    store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    store.SetFloat("inf", -std::numeric_limits<float>::infinity());
  }
  PrefsStore again(dir_);
  EXPECT_EQ(again.GetInt("USER_AGE"), 4);
  // 12.625 is 101/8, which a float holds exactly, so plain equality is fair here.
  EXPECT_EQ(again.GetFloat("Common.TotalSessionTimer"), 12.625f);
  EXPECT_EQ(again.GetString("SAVED_LANGUAGE_CODE"), "ру");
  EXPECT_FALSE(again.HasKey("gone"));
  // NaN compares unequal even to itself, so it has to be tested with isnan.
  EXPECT_TRUE(std::isnan(again.GetFloat("nan")));
  EXPECT_EQ(again.GetFloat("inf"), -std::numeric_limits<float>::infinity());
  EXPECT_TRUE(problems_.empty());
}

TEST_F(PrefsStoreTest, AKeyHoldsOneTypeAndOtherTypesReadTheirDefault) {
  PrefsStore store(dir_);
  EXPECT_EQ(store.GetInt("k", 7), 7);
  store.SetInt("k", 2);
  // The stored 2 is not converted to 2.0: a read of another type acts as if the key were absent
  // and gives 1.5.
  EXPECT_EQ(store.GetFloat("k", 1.5f), 1.5f);
  EXPECT_EQ(store.GetString("k", "d"), "d");
  // Setting another type replaces the entry, so the int 2 is gone and GetInt falls back to 7
  // again.
  store.SetString("k", "text");
  EXPECT_EQ(store.GetInt("k", 7), 7);
  EXPECT_EQ(store.GetString("k"), "text");
  store.DeleteAll();
  EXPECT_FALSE(store.HasKey("k"));
}

TEST_F(PrefsStoreTest, DeleteAllSurvivesARestart) {
  {
    PrefsStore store(dir_);
    store.SetInt("a", 1);
    // Saving first puts the key on disk, so the deletion has to reach the file as well as the
    // memory.
    store.Save();
    store.DeleteAll();
  }
  PrefsStore again(dir_);
  EXPECT_FALSE(again.HasKey("a"));
}

// One row for both parameterised suites: the name becomes the test's suffix, so it must be unique
// within its suite and hold letters or digits. The bytes are a whole file in one suite and a
// single entry's value in the other.
struct CorruptCase {
  const char* name;
  const char* bytes;
};

class PrefsStoreCorruptTest : public PrefsStoreTest, public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(PrefsStoreCorruptTest, GivesDefaultsOneLogLineAndKeepsTheFileAside) {
  WriteRaw(File(), GetParam().bytes);
  {
    // The damaged file is reported while the store is constructed and later reads add nothing, so
    // the count is still 1 after them.
    PrefsStore store(dir_);
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(store.GetInt("a", 9), 9);
    ASSERT_EQ(problems_.size(), 1u);
    EXPECT_NE(problems_[0].find("prefs.json"), std::string::npos);
    store.SetInt("b", 2);
  }
  std::filesystem::path aside = File();
  aside += PrefsStore::kCorruptSuffix;
  // The damaged bytes are kept unchanged under the suffixed name, while the new value goes to a
  // fresh file under the normal name.
  EXPECT_EQ(ReadRaw(aside), GetParam().bytes);
  PrefsStore again(dir_);
  EXPECT_EQ(again.GetInt("b"), 2);
  // Still 1: the second store found a valid file, and the one set aside is not reported again.
  EXPECT_EQ(problems_.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Files, PrefsStoreCorruptTest,
                         ::testing::Values(CorruptCase{"Empty", ""},
                                           CorruptCase{"CutShort", "{\"entries\": {\"a\": {\"int\": 1"},
                                           CorruptCase{"NotJson", "\x01\x02garbage"},
                                           CorruptCase{"WrongShape", "[1, 2]"},
                                           CorruptCase{"NoEntries", "{\"other\": {}}"}),
                         [](const auto& info) { return std::string(info.param.name); });

class PrefsStoreBadEntryTest : public PrefsStoreTest, public ::testing::WithParamInterface<CorruptCase> {};

// The bad entry sits between two good ones, so c is found just when loading goes on after the
// failure. The file as a whole is still usable, which is why nothing is set aside, unlike with a
// corrupt file.
TEST_P(PrefsStoreBadEntryTest, IsSkippedWithOneLogLineAndTheOthersAreKept) {
  WriteRaw(File(), std::string("{\"entries\": {\"a\": {\"int\": 1}, \"bad\": ") + GetParam().bytes +
                       ", \"c\": {\"string\": \"x\"}}}");
  PrefsStore store(dir_);
  EXPECT_EQ(store.GetInt("a"), 1);
  EXPECT_EQ(store.GetString("c"), "x");
  EXPECT_FALSE(store.HasKey("bad"));
  ASSERT_EQ(problems_.size(), 1u);
  EXPECT_NE(problems_[0].find("\"bad\""), std::string::npos);
  std::filesystem::path aside = File();
  aside += PrefsStore::kCorruptSuffix;
  EXPECT_FALSE(std::filesystem::exists(aside));
}

// 99999999999 is valid JSON but far above 2147483647, the largest 32-bit int, so it must be
// refused and not cut down. An entry with two kinds is refused whole, and neither value is picked.
INSTANTIATE_TEST_SUITE_P(Entries, PrefsStoreBadEntryTest,
                         ::testing::Values(CorruptCase{"BadEntryType", "{\"int\": \"one\"}"},
                                           CorruptCase{"IntOutOfRange", "{\"int\": 99999999999}"},
                                           CorruptCase{"UnknownKind", "{\"bool\": true}"},
                                           CorruptCase{"NotAnObject", "3"},
                                           CorruptCase{"TwoKinds", "{\"int\": 1, \"float\": 2}"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrefsStoreTest, AMissingFileGivesDefaultsWithoutAProblem) {
  PrefsStore store(dir_);
  EXPECT_EQ(store.GetString("x", "def"), "def");
  EXPECT_TRUE(problems_.empty());
  // Reading a default does not create the file.
  EXPECT_FALSE(std::filesystem::exists(File()));
}

TEST_F(PrefsStoreTest, ALeftoverTemporaryFileOfAKilledWriteChangesNothing) {
  {
    PrefsStore store(dir_);
    store.SetInt("a", 1);
  }
  // What a process killed between creating and renaming its temporary file leaves behind.
  WriteRaw(dir_ / ".prefs.json.Ab12Cd", "{\"entries\": {\"a\": {\"int\"");
  // This capture is set up before the store is constructed, because the removal is logged during
  // construction.
  test_support::LogCapture lines;
  PrefsStore again(dir_);
  EXPECT_EQ(again.GetInt("a"), 1);
  EXPECT_TRUE(problems_.empty());
  // Removed at start, with a line saying so.
  EXPECT_EQ(FilesIn(dir_), std::vector<std::string>{"prefs.json"});
  ASSERT_EQ(lines.Lines().size(), 1u);
  EXPECT_NE(lines.Lines()[0].find("temporary"), std::string::npos);
}

class PrefsStoreWorldTest : public PrefsStoreTest {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;
  // Steps whole frames. The small tolerance keeps rounding in the summed time from adding a frame:
  // 0.2 seconds gives 12 steps, not 13.
  void StepSeconds(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += kFrame) world_.Step(kFrame);
  }
  // Looks for the quoted key in the raw text, so the check depends on what is on disk and not on a
  // store's memory.
  bool FileHas(const std::string& key) const {
    return std::filesystem::exists(File()) && ReadRaw(File()).find("\"" + key + "\"") != std::string::npos;
  }
  engine::World world_;
};

TEST_F(PrefsStoreWorldTest, AChangeIsCommittedAfterTheDelayNotBefore) {
  PrefsStore store(dir_);
  store.AttachTo(world_);
  world_.Step(kFrame);
  store.SetInt("a", 1);
  // Stops 0.1 seconds short of the delay; the next 0.2 seconds carry the time to 0.1 past it.
  StepSeconds(PrefsStore::kCommitDelaySeconds - 0.1);
  EXPECT_FALSE(FileHas("a"));
  EXPECT_TRUE(store.HasUnsavedChanges());
  StepSeconds(0.2);
  EXPECT_TRUE(FileHas("a"));
  EXPECT_FALSE(store.HasUnsavedChanges());
}

TEST_F(PrefsStoreWorldTest, AValueChangedEveryFrameIsStillCommittedOnSchedule) {
  PrefsStore store(dir_);
  store.AttachTo(world_);
  float total = 0;
  // The delay has to count from the first uncommitted change. If each new change restarted it, a
  // value set every frame would never reach the file.
  for (double t = 0; t < PrefsStore::kCommitDelaySeconds + 0.1; t += kFrame) {
    total += static_cast<float>(kFrame);
    store.SetFloat("Common.TotalSessionTimer", total);
    world_.Step(kFrame);
  }
  EXPECT_TRUE(FileHas("Common.TotalSessionTimer"));
}

TEST_F(PrefsStoreWorldTest, GameTimeScaleDoesNotDelayTheCommit) {
  PrefsStore store(dir_);
  store.AttachTo(world_);
  // A scale of 0 stops game time, so the commit can come due just by unscaled time.
  world_.clock().SetTimeScale(0);
  store.SetInt("a", 1);
  StepSeconds(PrefsStore::kCommitDelaySeconds + 0.1);
  EXPECT_TRUE(FileHas("a"));
}

TEST_F(PrefsStoreWorldTest, PauseAndQuitCommitAtOnce) {
  PrefsStore store(dir_);
  store.AttachTo(world_);
  store.SetInt("paused", 1);
  // No frame is stepped between the change and the pause, so the commit cannot come from the
  // delay.
  world_.SetApplicationPause(true);
  EXPECT_TRUE(FileHas("paused"));
  world_.SetApplicationPause(false);
  store.SetInt("quit", 1);
  world_.Quit();
  EXPECT_TRUE(FileHas("quit"));
}

TEST_F(PrefsStoreWorldTest, ADetachedStoreNoLongerListens) {
  {
    PrefsStore store(dir_);
    store.AttachTo(world_);
    store.Detach();
    store.SetInt("a", 1);
    world_.SetApplicationPause(true);
    // Detaching takes away the pause hook but keeps the change in memory for the destructor to
    // write.
    EXPECT_FALSE(FileHas("a"));
  }
  // The world outlives the store: its hooks must not reach the destroyed store.
  world_.SetApplicationPause(false);
  world_.SetApplicationPause(true);
  world_.Quit();
  StepSeconds(PrefsStore::kCommitDelaySeconds + 0.1);
  EXPECT_TRUE(FileHas("a"));  // committed by the destructor
}

TEST_F(PrefsStoreWorldTest, AFailedCommitKeepsTheChangesAndRetriesLater) {
  PrefsStore store(dir_);
  store.AttachTo(world_);
  // A folder where the file should be makes every rename fail.
  std::filesystem::create_directories(File());
  store.SetInt("a", 1);
  StepSeconds(PrefsStore::kCommitDelaySeconds + 0.1);
  EXPECT_TRUE(store.HasUnsavedChanges());
  size_t failures = problems_.size();
  EXPECT_EQ(failures, 1u);
  // A failed commit waits for a new delay before the next try. About 60 frames pass here without a
  // second problem, which needs a delay longer than roughly 1.1 seconds.
  StepSeconds(1.0);
  EXPECT_EQ(problems_.size(), failures);  // not once per frame
  std::filesystem::remove(File());
  // With the 1.1 seconds already spent since the failure, another full delay is sure to reach the
  // retry.
  StepSeconds(PrefsStore::kCommitDelaySeconds);
  EXPECT_FALSE(store.HasUnsavedChanges());
  EXPECT_TRUE(FileHas("a"));
}

TEST_F(PrefsStoreTest, TheNewestStoreIsTheCurrentOne) {
  PrefsStore first(dir_);
  EXPECT_EQ(&PrefsStore::Get(), &first);
  {
    // The first store is still alive here, so it is construction order that decides which one Get
    // returns.
    PrefsStore second(dir_ / "other");
    EXPECT_EQ(&PrefsStore::Get(), &second);
  }
}

}  // namespace

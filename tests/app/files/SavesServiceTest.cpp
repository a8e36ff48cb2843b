/*
 * Drives the service that keeps a cycle number in the cache file "Saves", comparing the stored
 * bytes with fixed Base64 records. Each start builds a fresh service, so a value seen after a
 * second start must have come from the file. Changes are also passed to a callback, which the
 * fixture records.
 */
#include "app/files/SavesService.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/strings/Base64.h"
#include "tests/app/files/AppStorageFixture.h"

using Common::Architecture::SavesService;

namespace {

// Hand-made in the stored format: Base64 of "{\n  \"_cycleNumber\": N\n}".
constexpr const char* kCycle0 = "ewogICJfY3ljbGVOdW1iZXIiOiAwCn0=";
constexpr const char* kCycle3 = "ewogICJfY3ljbGVOdW1iZXIiOiAzCn0=";
constexpr const char* kCycle7 = "ewogICJfY3ljbGVOdW1iZXIiOiA3Cn0=";

class SavesServiceTest : public app_test::AppStorageFixture {
 protected:
  // Stands for one app start. The callback captures the fixture, so the service must not outlive
  // it, and reported_ gathers values from all services started in a test.
  std::unique_ptr<SavesService> Start() {
    auto service = std::make_unique<SavesService>([this](const std::string& v) { reported_.push_back(v); });
    service->Initialize();
    return service;
  }
  std::string SaveFile() const { return ReadRaw(CacheFile("Saves")); }
  std::vector<std::string> reported_;
};

TEST_F(SavesServiceTest, FirstStartCreatesTheFileWithCycleZero) {
  auto saves = Start();
  EXPECT_EQ(saves->CycleNumber(), 0);
  EXPECT_EQ(SaveFile(), kCycle0);
  // Writing the default record is not a change of cycle, so nothing is reported.
  EXPECT_TRUE(reported_.empty());
}

TEST_F(SavesServiceTest, SettingTheCycleReportsItAndRewritesTheFileAtOnce) {
  auto saves = Start();
  saves->SetCycleNumber(3);
  EXPECT_EQ(SaveFile(), kCycle3);
  EXPECT_EQ(Common::Utils::Base64::Decode(SaveFile()), "{\n  \"_cycleNumber\": 3\n}");
  EXPECT_EQ(reported_, std::vector<std::string>{"3"});
  // A second service has no memory of the first; the 3 comes from the file.
  EXPECT_EQ(Start()->CycleNumber(), 3);
}

TEST_F(SavesServiceTest, AnExistingFileIsReadAndLeftAsItIs) {
  WriteRaw(CacheFile("Saves"), kCycle7);
  EXPECT_EQ(Start()->CycleNumber(), 7);
  EXPECT_EQ(SaveFile(), kCycle7);
  // Another layout of the same record reads the same.
  WriteRaw(CacheFile("Saves"), Common::Utils::Base64::Encode("{\"_cycleNumber\":12,\"extra\":true}"));
  EXPECT_EQ(Start()->CycleNumber(), 12);
  EXPECT_TRUE(problems_.empty());
}

TEST_F(SavesServiceTest, AnUnreadableFileIsKeptAsideAndGivesTheDefaultRecordALogAndARewrite) {
  using Common::Utils::Base64;
  // The later rows fail at deeper stages: not JSON, an array instead of an object, a string
  // instead of a number, and a number far beyond any integer type.
  const std::string damaged[] = {"ewogICJfY3ljbGVOdW1iZXIi",  // cut short
                                 "not base64 at all",
                                 Base64::Encode("not json"),
                                 Base64::Encode("[1]"),
                                 Base64::Encode("{\"_cycleNumber\": \"x\"}"),
                                 Base64::Encode("{\"_cycleNumber\": 1e40}")};
  for (const auto& bytes : damaged) {
    WriteRaw(CacheFile("Saves"), bytes);
    problems_.clear();
    EXPECT_EQ(Start()->CycleNumber(), 0) << bytes;
    EXPECT_EQ(SaveFile(), kCycle0) << bytes;
    // Each round replaces the copy of the round before, so "Saves.corrupt" holds just the latest
    // damaged bytes.
    EXPECT_EQ(ReadRaw(CacheFile("Saves.corrupt")), bytes) << bytes;
    EXPECT_FALSE(problems_.empty()) << bytes;
  }
}

TEST_F(SavesServiceTest, AnEmptyFileIsANewStart) {
  WriteRaw(CacheFile("Saves"), "");
  EXPECT_EQ(Start()->CycleNumber(), 0);
  EXPECT_EQ(SaveFile(), kCycle0);
  // An empty file has nothing worth keeping, so no copy is set aside.
  EXPECT_FALSE(std::filesystem::exists(CacheFile("Saves.corrupt")));
}

TEST_F(SavesServiceTest, UseBeforeInitialisationNeverOverwritesTheStoredRecord) {
  WriteRaw(CacheFile("Saves"), kCycle7);
  // Initialize is skipped on purpose. Reading must fetch the stored 7 by itself, not answer with
  // the default 0.
  SavesService early([](const std::string&) {});
  EXPECT_EQ(early.CycleNumber(), 7);
  SavesService writer([](const std::string&) {});
  writer.SetCycleNumber(8);
  // The write made without Initialize has to last: a new start finds 8, neither the old 7 nor a
  // default 0.
  EXPECT_EQ(Start()->CycleNumber(), 8);
}

}  // namespace

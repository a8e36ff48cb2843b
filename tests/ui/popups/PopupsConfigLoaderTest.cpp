/*
 * Checks how popup configuration text becomes a list of id and path entries, and what is logged on
 * the way. Text that is not a JSON array yields an empty list and a single message, whereas a bad
 * entry inside an array costs only that entry and one message. The last test loads the real
 * configuration and pins its order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/LogCapture.h"
#include "ui/popups/PopupsConfigLoader.h"

namespace {
class PopupsConfigLoaderTest : public ::testing::Test {
 protected:
  test_support::LogCapture errors{engine::LogLevel::Warning};
};
}  // namespace

TEST_F(PopupsConfigLoaderTest, AFileThatIsNoArrayOfPopupsGivesNoneAndSaysSo) {
  for (const char* text : {"", "{\"PopupId\": \"Settings\"}", "[{\"PopupId\": \"Settings\",", "42", "null"}) {
    // The capture is shared by the loop's inputs, so it is emptied to make the count of one hold
    // for this text alone.
    errors.clear();
    EXPECT_TRUE(PopupsConfigLoader::Parse(text, "cfg.json").empty()) << text;
    ASSERT_EQ(errors.size(), 1u) << text;
    EXPECT_NE(errors[0].find("cfg.json is not a JSON array"), std::string::npos) << errors[0];
  }
}

TEST_F(PopupsConfigLoaderTest, BadEntriesAreSkippedOneByOneAndTheRestRead) {
  // Entries 0, 7 and 8 are good. Ids are matched by case, so "settings" fails, while the number
  // 156 is accepted and reads as Language.
  auto data = PopupsConfigLoader::Parse(R"([
    {"PopupId": "Settings", "ResourcesPath": "Popups/A"},
    {"PopupId": "settings", "ResourcesPath": "Popups/LowerCase"},
    {"PopupId": "ExitConfirm"},
    {"ResourcesPath": "Popups/NoId"},
    {"PopupId": true, "ResourcesPath": "Popups/Bool"},
    {"PopupId": "Rate", "ResourcesPath": 7},
    "Language",
    {"PopupId": 156, "ResourcesPath": "Popups/ByNumber"},
    {"PopupId": "Settings", "ResourcesPath": "Popups/Second"}
  ])",
                                        "cfg.json");
  ASSERT_EQ(data.size(), 3u);
  EXPECT_EQ(data[0].PopupId, PopupId::Settings);
  EXPECT_EQ(data[0].ResourcesPath, "Popups/A");
  EXPECT_EQ(data[1].PopupId, PopupId::Language);
  EXPECT_EQ(data[1].ResourcesPath, "Popups/ByNumber");
  EXPECT_EQ(data[2].ResourcesPath, "Popups/Second");  // kept; the factory takes the first of an id
  ASSERT_EQ(errors.size(), 6u);
  // The bad entries sit at indices 1 to 6 in a row, so message i names entry i + 1: the first
  // message is about entry 1, "settings".
  for (size_t i = 0; i < errors.size(); ++i)
    EXPECT_NE(errors[i].find("cfg.json entry " + std::to_string(i + 1) + " skipped"), std::string::npos) << errors[i];
  EXPECT_NE(errors[0].find("unknown popup id \"settings\""), std::string::npos) << errors[0];
}

TEST_F(PopupsConfigLoaderTest, TheShippedFileNamesEveryPopupWithAScreen) {
  auto data = PopupsConfigLoader::LoadConfig();
  EXPECT_TRUE(errors.empty());
  ASSERT_EQ(data.size(), 5u);
  EXPECT_EQ(data[0].PopupId, PopupId::Settings);
  EXPECT_EQ(data[1].PopupId, PopupId::ExitConfirm);
  EXPECT_EQ(data[2].PopupId, PopupId::Push);
  EXPECT_EQ(data[2].ResourcesPath, "Popups/PushRequestPopup");
  EXPECT_EQ(data[3].PopupId, PopupId::Rate);
  EXPECT_EQ(data[3].ResourcesPath, "Popups/RatePopup");
  EXPECT_EQ(data[4].PopupId, PopupId::PopupParentControlAge);
  EXPECT_EQ(data[4].ResourcesPath, "Popups/ParentalControlPopup");
}

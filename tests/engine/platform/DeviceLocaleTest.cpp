/*
 * Checks how locale text is split into a language and a region, and how a locale set at run time
 * replaces the one in force. The first test walks a table through Parse, which gives an optional
 * holding the two parts; the second calls Set and reads the result back through the static
 * getters. The locale belongs to DeviceLocale itself and not to an object, so the second test
 * leaves "sv" in force when it ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/DeviceLocale.h"
#include "support/LogCapture.h"

namespace {

using engine::DeviceLocale;

// What the platform hands over comes in many shapes; the language and region must come out of
// each of them, and anything else must give nothing rather than a made-up language.
TEST(DeviceLocale, ParsesTheFormsPlatformsGive) {
  struct Row {
    std::string text;
    bool ok;
    std::string language, region;
  };
  const std::vector<Row> rows = {
      {"en_US", true, "en", "US"},
      {"en-us", true, "en", "us"},
      {"de", true, "de", ""},
      {"pt_BR.UTF-8", true, "pt", "BR"},
      {"sr_RS@latin", true, "sr", "RS"},
      {"es_419", true, "es", "419"},
      {"fil_PH", true, "fil", "PH"},
      {"C", false, "", ""},
      {"C.UTF-8", false, "", ""},
      {"POSIX", false, "", ""},
      {"", false, "", ""},
      {"english", false, "", ""},
      {"en_", false, "", ""},
      {"en_USA1", false, "", ""},
      {"e1_US", false, "", ""},
  };
  for (const Row& row : rows) {
    auto id = DeviceLocale::Parse(row.text);
    ASSERT_EQ(id.has_value(), row.ok) << "'" << row.text << "'";
    // A refused row such as "en_" has no parts to compare, and reading through an empty optional
    // would be undefined.
    if (!id) continue;
    EXPECT_EQ(id->language, row.language) << row.text;
    EXPECT_EQ(id->region, row.region) << row.text;
  }
}

TEST(DeviceLocale, ASetLocaleWinsAndABadOneIsLoggedAndIgnored) {
  ASSERT_TRUE(DeviceLocale::Set("zh_HK"));
  EXPECT_EQ(DeviceLocale::LanguageWithRegion(), "zh_HK");
  EXPECT_EQ(DeviceLocale::Language(), "zh");
  test_support::LogCapture log(engine::LogLevel::Warning);
  EXPECT_FALSE(DeviceLocale::Set("nonsense!"));
  EXPECT_EQ(log.Count("nonsense!"), 1) << log.Text();
  EXPECT_EQ(DeviceLocale::LanguageWithRegion(), "zh_HK") << "a refused locale keeps the one in force";
  ASSERT_TRUE(DeviceLocale::Set("sv"));
  EXPECT_EQ(DeviceLocale::LanguageWithRegion(), "sv") << "no region, no separator";
}

}  // namespace

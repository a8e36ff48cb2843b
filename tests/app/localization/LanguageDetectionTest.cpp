/*
 * Runs a table of device locales through two resolvers and compares both answers. For each row the
 * platform, locale and settings file are put in place first, and then new resolver objects are
 * built and asked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/localization/AppLanguageDefinition.h"
#include "app/localization/RawLanguageDefinition.h"
#include "tests/app/localization/LocalizationFixture.h"

namespace {

using Common::RuntimePlatform;
using localization_test::LocalizationFixture;

class LanguageDetectionTest : public LocalizationFixture {};

// The device locale resolved against the app's list and against the fixed regional list: the two
// answers differ on purpose (regional stand-ins only for the app, the settings default only for
// the app, "en" for the regional list).
TEST_F(LanguageDetectionTest, DeviceLocalesResolveForTheAppAndTheRegionalList) {
  struct Row {
    std::string locale;
    RuntimePlatform platform;
    std::string defaultCode;
    std::vector<std::string> supported;
    // The code expected from the app's list, then the one expected from the regional list.
    std::string app, raw;
  };
  const auto A = RuntimePlatform::Android, I = RuntimePlatform::IPhonePlayer;
  // Ukrainian shows the order for the app: "uk" if supported, else "ru" if supported, else the
  // default "en". The regional answer stays "uk" throughout. The code "in" means Indonesian on
  // Android alone, so the iPhone row falls to the default. With the default set to "de", sv_SE
  // gives "de" for the app but still "en" for the regional list.
  const std::vector<Row> rows = {
      {"en_US", A, "en", {"en", "ru"}, "en", "en"},
      {"en_GB", A, "en", {"en", "en-gb"}, "en-gb", "en-gb"},
      {"zh_HK", A, "en", {"en", "zh", "zh-tw"}, "zh-tw", "zh"},
      {"zh_HK", A, "en", {"en", "zh"}, "zh", "zh"},
      {"zh_TW", A, "en", {"en", "zh", "zh-tw"}, "zh-tw", "zh-tw"},
      {"uk_UA", A, "en", {"en", "ru"}, "ru", "uk"},
      {"uk_UA", A, "en", {"en", "ru", "uk"}, "uk", "uk"},
      {"be_BY", A, "en", {"en", "ru"}, "ru", "be"},
      {"ua", A, "en", {"en", "ru"}, "ru", "en"},
      {"uk_UA", A, "en", {"en", "de"}, "en", "uk"},
      {"in_ID", A, "en", {"en", "id"}, "id", "en"},
      {"in_ID", I, "en", {"en", "id"}, "en", "en"},
      {"iw_IL", A, "en", {"en", "he"}, "he", "he"},
      {"es_US", A, "en", {"en", "es", "es-mx"}, "es-mx", "es-mx"},
      {"es_US", A, "en", {"en", "es"}, "es", "es-mx"},
      {"sv_SE", A, "de", {"en", "de"}, "de", "en"},
      {"PT_br", A, "en", {"en", "pt", "pt-br"}, "pt-br", "pt-br"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.locale + " with [" + localization_test::QuotedList(row.supported) + "]");
    Common::AppPlatform::Set(row.platform);
    // Stops the test if the locale is refused, since the previous row's locale would otherwise be
    // tested again.
    ASSERT_TRUE(engine::DeviceLocale::Set(row.locale));
    WriteSettings(row.defaultCode, false, row.supported);
    Localization::AppLanguageDefinition app;
    Localization::RawLanguageDefinition raw;
    EXPECT_EQ(app.GetLanguageCode(), row.app);
    EXPECT_EQ(raw.GetLanguageCode(), row.raw);
  }
}

}  // namespace

/*
 * Checks the localization JSON that engine::Resources loads: the languages settings and the text
 * table of each language they list. The settings supply the codes, each code is turned into a
 * resource path, and the English table is the reference against which the other tables are
 * compared. A file that cannot be loaded becomes an empty list or a null json instead of an
 * exception, so the comparison test asserts on the shape of a table before it reads from it.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "app/localization/LocalizationUtils.h"
#include "app/localization/RawLanguageDefinition.h"
#include "engine/storage/Resources.h"

namespace {

using nlohmann::json;

std::vector<std::string> ShippedLanguages() {
  auto settings = engine::Resources::LoadJson("Localization/Settings/LanguagesSettings.json", "TextTablesTest");
  // With no settings the list is empty, and the per-language loop below runs zero times; the
  // settings test loads the same file itself and fails in that case.
  if (!settings) return {};
  return settings->value("SupportedLanguages", std::vector<std::string>());
}

json Table(const std::string& code) {
  // A table that cannot be loaded comes back as null json, for which is_object() is false, so it
  // differs from a table that merely has no texts.
  return engine::Resources::LoadJson(Localization::LocalizationUtils::GetLanguageFileResourcesPath(code),
                                     "TextTablesTest")
      .value_or(json());
}

// The multiset keeps repeats and ignores position: "{0} of {1}, {0}" gives {0} twice and {1} once,
// so a translation may reorder placeholders but not drop or double one.
std::multiset<std::string> Placeholders(const std::string& text) {
  // Only digits between braces match, so "{name}" is not counted.
  static const std::regex placeholder(R"(\{\d+\})");
  std::multiset<std::string> found;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder); it != std::sregex_iterator(); ++it)
    found.insert(it->str());
  return found;
}

TEST(TextTables, TheShippedSettingsOfferTheRegionalLanguagesAndKeepAParentsChoice) {
  auto settings = engine::Resources::LoadJson("Localization/Settings/LanguagesSettings.json", "TextTablesTest");
  ASSERT_TRUE(settings);
  EXPECT_EQ(settings->value("DefaultLanguageCode", ""), "en");
  // The fallback is the opposite of the expected value, so a settings file without this key fails
  // here.
  EXPECT_EQ(settings->value("AutoDetectLanguage", true), false);
  const auto& raw = Localization::RawLanguageDefinition::SupportedRawLanguageCodes;
  // Vector equality also compares order, so the settings must list the codes in the same order as
  // SupportedRawLanguageCodes.
  EXPECT_EQ(ShippedLanguages(), std::vector<std::string>(raw.begin(), raw.end()));
}

// A key the English table has and another language lacks shows an empty label in that language;
// a key only another language has is a typo; a lost placeholder breaks the mail's formatting.
TEST(TextTables, EveryLanguageHasEveryEnglishKeyAndNoOther) {
  json en = Table("en");
  // On a table without "TextValues" the non-const operator[] inserts a null, for which is_object()
  // is false.
  ASSERT_TRUE(en.is_object() && en["TextValues"].is_object());
  const json& english = en["TextValues"];
  ASSERT_FALSE(english.empty());
  for (const std::string& code : ShippedLanguages()) {
    SCOPED_TRACE(code);
    json table = Table(code);
    // ASSERT leaves the whole test, so languages after the first broken table are not looked at.
    ASSERT_TRUE(table.is_object()) << "Localization/Text/" << code << ".json is missing or broken";
    EXPECT_EQ(table.value("LanguageCode", ""), code);
    ASSERT_TRUE(table["TextValues"].is_object());
    const json& texts = table["TextValues"];
    for (const auto& [key, value] : english.items()) {
      auto it = texts.find(key);
      // Has to be an ASSERT, because the iterator is dereferenced on the next lines.
      ASSERT_NE(it, texts.end()) << "lacks " << key;
      ASSERT_TRUE(it->is_string()) << key;
      EXPECT_FALSE(it->get<std::string>().empty()) << key;
      EXPECT_EQ(Placeholders(it->get<std::string>()), Placeholders(value.get<std::string>())) << key;
    }
    for (const auto& [key, value] : texts.items()) EXPECT_TRUE(english.contains(key)) << "has a stray " << key;
  }
}

// The keys the app's own code looks up.
TEST(TextTables, TheEnglishTableHoldsTheKeysTheAppAsksFor) {
  const std::vector<std::string> used = {"Common.AppName",
                                         "Common.Allert.Attention",
                                         "Common.Allert.CloseApp.Body",
                                         "Common.Allert.CloseApp.Yes",
                                         "Common.Allert.CloseApp.No",
                                         "InternetLost.Transition",
                                         "Popup.ParentalControl.Title",
                                         "Popup.Rate.CloseWarning",
                                         "Popup.Rate.CloseWarning.YesButton",
                                         "Popup.Rate.CloseWarning.NoButton",
                                         "Feedback.Mail.Title",
                                         "Feedback.Mail.Body",
                                         "Feedback.Mail.Rate",
                                         "Feedback.Mail.Feedback",
                                         "Service.Push.Day01_var1",
                                         "Service.Push.Day01_var2",
                                         "Service.Push.Day03_var1",
                                         "Service.Push.Day03_var2",
                                         "Service.Push.Day07_var1",
                                         "Service.Push.Day07_var2",
                                         "Service.Push.Day14_var1",
                                         "Service.Push.Day14_var2",
                                         "Service.Push.Day21_var1",
                                         "Service.Push.Day21_var2",
                                         "Popup.Settings.Title",
                                         "Popup.Settings.Language",
                                         "Popup.Settings.Sound",
                                         "Popup.Settings.Music",
                                         "Popup.Settings.Voice",
                                         "Popup.ConfirmExit.Title",
                                         "Popup.ConfirmExit.Yes",
                                         "Popup.ConfirmExit.No"};
  json en = Table("en");
  for (const auto& key : used) EXPECT_TRUE(en["TextValues"].contains(key)) << key;
  // Occurrences are counted, not distinct numbers: "{0} {0}" would count as two.
  EXPECT_EQ(Placeholders(en["TextValues"].value("Feedback.Mail.Title", "")).size(), 4u);
  EXPECT_EQ(Placeholders(en["TextValues"].value("Feedback.Mail.Body", "")).size(), 6u);
}

}  // namespace

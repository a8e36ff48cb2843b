/*
 * Follows the chosen language through the localization controller: detection at start, later
 * changes, saved choice and fallbacks. The fixture writes settings and text tables to a resource
 * folder, and Make builds a controller that reads them together with the device locale and the
 * prefs store. Those inputs therefore have to be ready before Make, and a restart is played by
 * reopening the store and making a second controller. Each table answers "Hello" with its own
 * language code, which shows the table in use.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Prefabs.h"
#include "tests/app/localization/LocalizationFixture.h"

namespace {

using Localization::GoogleSheetsLocalizationController;
using localization_test::LocalizationFixture;

class LocalizationControllerTest : public LocalizationFixture {
 protected:
  void SetUp() override {
    LocalizationFixture::SetUp();
    // Swedish is in no list here, and the default is "de". A fallback to the app's default is thus
    // distinct from the regional list's "en".
    engine::DeviceLocale::Set("sv_SE");
    WriteSettings("de", false, {"en", "de", "ru", "fr", "nl"});
    WriteTables({"en", "de", "ru", "fr", "nl"});
  }
};

TEST_F(LocalizationControllerTest, FirstStartLoadsTheDetectedLanguageAndSavesIt) {
  engine::DeviceLocale::Set("ru_RU");
  auto c = Make();
  EXPECT_EQ(c->CurrentLanguageCode(), "ru");
  EXPECT_EQ(c->GetText("Hello"), "hello-ru");
  EXPECT_EQ(Saved(), "ru");
  EXPECT_EQ(c->DefaultLanguageCode(), "de");
  EXPECT_TRUE(debug_.lines.empty());
}

// The regional code follows the device until a parent picks a language; then it is the picked
// language when the regional list has it, and the settings default (not "en") when it has not.
TEST_F(LocalizationControllerTest, RawCodeWithAndWithoutAManualChoice) {
  struct Row {
    std::string device;
    std::string chosen;  // empty: no manual choice
    std::string raw;
  };
  // "nl" is supported by the app but missing from the regional list, so choosing it gives the
  // default "de", whatever the device says. Without a choice the device decides: "es-mx" for es_US
  // and "en" for sv_SE.
  const std::vector<Row> rows = {
      {"sv_SE", "", "en"},   {"es_US", "", "es-mx"}, {"sv_SE", "fr", "fr"},
      {"sv_SE", "nl", "de"}, {"es_US", "ru", "ru"},  {"es_US", "nl", "de"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.device + " chosen '" + row.chosen + "'");
    OpenStore();
    // Removes the language and manual flag saved by the previous row; otherwise the rows without a
    // choice would start from them.
    engine::PrefsStore::Get().DeleteAll();
    engine::DeviceLocale::Set(row.device);
    auto c = Make();
    if (!row.chosen.empty()) c->LocalizationChange(row.chosen, true);
    EXPECT_EQ(c->CurrentRawLanguageCode(), row.raw);
  }
}

TEST_F(LocalizationControllerTest, AnAutomaticChangeLeavesTheRawCodeOnTheDevice) {
  auto c = Make();
  // false marks the change as not made by a person. The texts switch to French, but the regional
  // code still follows the Swedish device and stays "en".
  c->LocalizationChange("fr", false);
  EXPECT_EQ(c->CurrentLanguageCode(), "fr");
  EXPECT_EQ(c->CurrentRawLanguageCode(), "en");
}

TEST_F(LocalizationControllerTest, AManualChoiceSurvivesARestart) {
  // The temporary controller is gone at the end of this statement, so the next one has nothing but
  // the store to learn the choice from.
  Make()->LocalizationChange("fr", true);
  OpenStore();
  auto again = Make();
  EXPECT_EQ(again->CurrentLanguageCode(), "fr");
  EXPECT_EQ(again->GetText("Hello"), "hello-fr");
  EXPECT_EQ(again->CurrentRawLanguageCode(), "fr") << "the manual flag persisted too";
}

TEST_F(LocalizationControllerTest, WithAutoDetectionTheDeviceWinsAtTheNextStart) {
  // The second argument turns auto detection on, which makes the saved "fr" give way to the
  // device's "ru" at the second start.
  WriteSettings("de", true, {"en", "de", "ru", "fr", "nl"});
  engine::DeviceLocale::Set("ru_RU");
  Make()->LocalizationChange("fr", true);
  OpenStore();
  EXPECT_EQ(Saved(), "fr") << "kept until the next start";
  auto again = Make();
  EXPECT_EQ(again->CurrentLanguageCode(), "ru");
  EXPECT_EQ(Saved(), "ru");
}

TEST_F(LocalizationControllerTest, AnUnsupportedChoiceLoadsTheDetectedLanguageAndStillCountsAsManual) {
  engine::DeviceLocale::Set("ru_RU");
  auto c = Make();
  std::vector<std::string> raised;
  c->OnLocalizationChange.Add([&raised](const std::string& code) { raised.push_back(code); });
  // "xx" is not supported, so the device's "ru" is loaded and saved in its place, with one problem
  // line naming "xx". The manual flag is still set, because someone did choose.
  c->LocalizationChange("xx", true);
  EXPECT_EQ(c->CurrentLanguageCode(), "ru");
  EXPECT_EQ(Saved(), "ru");
  EXPECT_TRUE(engine::PrefsStore::Get().GetInt(GoogleSheetsLocalizationController::kIsManualLanguageKey, 0));
  EXPECT_EQ(raised, std::vector<std::string>{"ru"}) << "the event carries the code that was loaded";
  EXPECT_EQ(problems_.Count("\"xx\""), 1) << problems_.Text();
}

TEST_F(LocalizationControllerTest, EveryChangeRaisesTheEventOnceWithTheTableAlreadyLoaded) {
  auto c = Make();
  std::vector<std::string> raised, textSeen;
  // The text is read inside the handler: if the event came before the new table was loaded, it
  // would show the previous language.
  c->OnLocalizationChange.Add([&](const std::string& code) {
    raised.push_back(code);
    textSeen.push_back(c->GetText("Hello"));
  });
  c->LocalizationChange("ru", true);
  c->LocalizationChange("en", false);
  EXPECT_EQ(raised, (std::vector<std::string>{"ru", "en"}));
  EXPECT_EQ(textSeen, (std::vector<std::string>{"hello-ru", "hello-en"}));
}

TEST_F(LocalizationControllerTest, TheAnalyticsLanguageIsSetOnChangesButNotAtConstruction) {
  std::vector<std::string> reported;
  // Built directly, not through Make, to pass in a recording callback. The constructor loads a
  // detected language, and that must not be reported.
  GoogleSheetsLocalizationController c(&debug_, [&reported](const std::string& code) { reported.push_back(code); });
  EXPECT_TRUE(reported.empty());
  c.LocalizationChange("fr", true);
  EXPECT_EQ(reported, std::vector<std::string>{"fr"});
}

TEST_F(LocalizationControllerTest, MissingAndEmptyTextsWriteRedDebugLines) {
  // The extra entries are spliced into the English table: one key with an empty text and one with
  // null.
  WriteTable("en", ", \"Blank\": \"\", \"Nothing\": null");
  engine::DeviceLocale::Set("en_US");
  auto c = Make();
  const engine::Color red{1, 0, 0};

  EXPECT_EQ(c->GetText("Hello"), "hello-en");
  EXPECT_TRUE(debug_.lines.empty());

  EXPECT_FALSE(c->HasText("Nope"));
  EXPECT_EQ(c->GetText("Nope"), "");
  // An absent key leaves two lines over both calls, one for the missing key and one for the empty
  // text. Below, a key that exists without text leaves just the second kind.
  ASSERT_EQ(debug_.lines.size(), 2u);
  EXPECT_EQ(debug_.lines[0].message, "Missing text with key: Nope");
  EXPECT_EQ(debug_.lines[1].message, "Empty localized text with key: Nope, languageCode: en");
  EXPECT_EQ(debug_.lines[0].color, red);
  EXPECT_EQ(debug_.lines[1].color, red);

  for (const char* key : {"Blank", "Nothing"}) {
    debug_.lines.clear();
    // The key is present even when its value is null, so HasText is true and only the text is
    // empty.
    EXPECT_TRUE(c->HasText(key));
    EXPECT_EQ(c->GetText(key), "");
    ASSERT_EQ(debug_.lines.size(), 1u) << key;
    EXPECT_EQ(debug_.lines[0].message, std::string("Empty localized text with key: ") + key + ", languageCode: en");
  }
}

TEST_F(LocalizationControllerTest, ArabicAndPersianAreTheArabicLanguages) {
  WriteSettings("en", false, {"en", "ar", "fa-ir", "he"});
  // "en" is not listed because the set-up has already written its table.
  WriteTables({"ar", "fa-ir", "he"});
  auto c = Make();
  // Hebrew is also written right to left, yet must give false, so IsArabic cannot serve as a test
  // for text direction.
  for (auto [code, arabic] :
       std::vector<std::pair<std::string, bool>>{{"ar", true}, {"fa-ir", true}, {"he", false}, {"en", false}}) {
    c->LocalizationChange(code, true);
    EXPECT_EQ(c->IsArabic(), arabic) << code;
  }
}

TEST_F(LocalizationControllerTest, SceneObjectsComeFromTheCurrentLanguagesFolder) {
  // The factory returns null because the test never creates the object; looking up the path is
  // enough.
  engine::Prefabs::Register("Localization/Prefabs/fr/LocalizationTestBanner",
                            [](engine::Transform*) { return static_cast<engine::GameObject*>(nullptr); });
  auto c = Make();
  c->LocalizationChange("fr", true);
  engine::Prefab found = c->GetSceneObject("LocalizationTestBanner");
  EXPECT_TRUE(found.IsSet());
  EXPECT_EQ(found.path, "Localization/Prefabs/fr/LocalizationTestBanner");

  // Nothing is registered under the "ru" folder. The French prefab is not used in its place; the
  // result is unset and one line is logged.
  c->LocalizationChange("ru", true);
  EXPECT_FALSE(c->GetSceneObject("LocalizationTestBanner").IsSet());
  EXPECT_EQ(problems_.Count("Missing localized prefab with key: LocalizationTestBanner, languageCode: ru"), 1)
      << problems_.Text();
}

// A supported language whose table cannot be read shows the default language's texts, and the
// choice itself is kept for a build that ships the file.
TEST_F(LocalizationControllerTest, AnUnreadableTableFallsBackToTheDefaultLanguagesTexts) {
  // A missing file, text that does not parse, and valid JSON that is an array instead of a table.
  for (std::string broken : {"missing", "{not json", "[1, 2]"}) {
    SCOPED_TRACE(broken);
    std::filesystem::remove(res_ / "Localization/Text/nl.json");
    if (broken != "missing") WriteRaw(res_ / "Localization/Text/nl.json", broken);
    // The round before saved "nl", which Make would otherwise load at once, so the fallback would
    // happen before the change under test.
    engine::PrefsStore::Get().DeleteAll();
    auto c = Make();
    // Cleared after Make, so the one line counted below belongs to the change to "nl".
    problems_.clear();
    c->LocalizationChange("nl", true);
    EXPECT_EQ(c->CurrentLanguageCode(), "de");
    EXPECT_EQ(c->GetText("Hello"), "hello-de");
    // The saved code and the current one differ here: "nl" is kept in the store while the German
    // texts are shown.
    EXPECT_EQ(Saved(), "nl");
    EXPECT_EQ(problems_.Count("text file of \"nl\""), 1) << problems_.Text();
  }
}

TEST_F(LocalizationControllerTest, WithoutASettingsFileTheBuiltInLanguagesAreUsed) {
  std::filesystem::remove(res_ / "Localization/Settings/LanguagesSettings.json");
  // The built-in list includes "th", which the set-up wrote no table for.
  WriteTables({"th"});
  engine::DeviceLocale::Set("sv_SE");
  auto c = Make();
  EXPECT_EQ(c->DefaultLanguageCode(), "en");
  EXPECT_EQ(c->CurrentLanguageCode(), "en");
  c->LocalizationChange("th", true);
  EXPECT_EQ(c->CurrentLanguageCode(), "th") << "the built-in list holds the regional codes";
  // The "nl" table exists from the set-up, but the built-in list lacks the code. The choice is
  // refused, and the Swedish device leads to the default "en".
  c->LocalizationChange("nl", true);
  EXPECT_EQ(c->CurrentLanguageCode(), "en") << "and nothing else";
  EXPECT_TRUE(problems_.Contains("LanguagesSettings.json")) << problems_.Text();
}

TEST_F(LocalizationControllerTest, ASettingsFileWithoutDefaultOrListIsCompletedFromTheBuiltIn) {
  // Valid JSON with one setting. The default language and the list are filled in separately, each
  // with its own problem line.
  WriteRaw(res_ / "Localization/Settings/LanguagesSettings.json", R"({"AutoDetectLanguage": false})");
  auto c = Make();
  EXPECT_EQ(c->DefaultLanguageCode(), "en");
  c->LocalizationChange("ru", true);
  EXPECT_EQ(c->CurrentLanguageCode(), "ru");
  EXPECT_TRUE(problems_.Contains("no default language")) << problems_.Text();
  EXPECT_TRUE(problems_.Contains("no supported languages")) << problems_.Text();
}

TEST_F(LocalizationControllerTest, AStaleSavedCodeIsReplacedByTheDetectedLanguage) {
  // Written before Make, since the saved code is read at construction. Auto detection is off here,
  // so a supported saved code would have been used as it is.
  engine::PrefsStore::Get().SetString(GoogleSheetsLocalizationController::kSavedLanguageCodeKey, "klingon");
  engine::DeviceLocale::Set("fr_FR");
  auto c = Make();
  EXPECT_EQ(c->CurrentLanguageCode(), "fr");
  EXPECT_EQ(Saved(), "fr");
}

}  // namespace

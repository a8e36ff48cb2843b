// The sound manager following the localization controller: the language folder of clip paths, the
// English fallback per missing clip, and the reload when the language changes. Also the voice
// tables themselves: every key spoken in every language the app ships.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/localization/ILocalizationController.h"
#include "app/sound/SoundConfigLoader.h"
#include "engine/audio/AudioClip.h"
#include "engine/storage/Resources.h"
#include "tests/app/sound/SoundFixture.h"

using Common::Sounds::SoundGroup;
using sound_test::SoundFixture;

namespace {

// The languages the app ships, in the controller's raw order.
const std::vector<std::string> kLanguages = {
    "ru", "uk", "be", "kk", "en", "en-gb", "en-ca", "ar",    "de", "es", "es-mx", "es-cl", "fr",    "fr-ca", "hi",
    "id", "it", "ja", "ko", "ms", "pl",    "pt",    "pt-br", "th", "tr", "vi",    "zh",    "zh-tw", "he"};

// Only what the sound manager asks: the current code and the change event.
class FakeLocalization : public Localization::ILocalizationController {
 public:
  std::string code = "en";

  void Switch(const std::string& to) {
    code = to;
    OnLocalizationChange.Invoke(to);
  }
  std::string DefaultLanguageCode() const override { return "en"; }
  std::string CurrentRawLanguageCode() const override { return code; }
  std::string CurrentLanguageCode() const override { return code; }
  bool IsArabic() const override { return code == "ar"; }
  std::string GetLanguageCode() const override { return code; }
  void LocalizationChange(const std::string& languageCode, bool) override { Switch(languageCode); }
  bool HasText(const std::string&) const override { return false; }
  std::string GetText(const std::string&) override { return ""; }
  engine::Prefab GetSceneObject(const std::string&) override { return {}; }
};

class SoundLanguageTest : public SoundFixture {
 protected:
  void BootWith(const std::string& startCode) {
    fake_.code = startCode;
    Boot([this](engine::di::Container& c) { c.Bind<Localization::ILocalizationController>().FromInstance(&fake_); });
  }
  float Length(const std::string& key) {
    auto clip = sounds->GetClip(key);
    return clip ? clip->length() : -1.0f;
  }
  FakeLocalization fake_;
};

TEST_F(SoundLanguageTest, EveryShippedCodeNamesItsOwnFolderAndOddCodesFallBackToEnglish) {
  // One clip per language folder, each of its own length, so the length tells the folder read.
  std::map<std::string, float> lengths;
  for (size_t i = 0; i < kLanguages.size(); ++i) {
    lengths[kLanguages[i]] = 0.1f * static_cast<float>(i + 1);
    auto bytes = sound_test::Wav(lengths[kLanguages[i]]);
    WriteRaw(res_ / ("Sounds/Voices/" + kLanguages[i] + "/v_a.wav"), std::string(bytes.begin(), bytes.end()));
  }
  BootWith("de");
  EXPECT_NEAR(Length("v_a"), lengths["de"], 1e-3);  // the start language is read at creation
  for (const std::string& code : kLanguages) {
    SCOPED_TRACE(code);
    fake_.Switch(code);
    EXPECT_EQ(sounds->CurrentLanguageCode(), code);
    EXPECT_NEAR(Length("v_a"), lengths[code], 1e-3);
  }
  EXPECT_TRUE(problems_.Lines().empty()) << problems_.Text();

  // Codes that must never become part of a path: each is logged and English is used.
  for (const char* odd : {"../Sfx", "", "DE", "zh_TW", "pt-", "a/b", "toolong"}) {
    SCOPED_TRACE(odd);
    problems_.clear();
    fake_.Switch(odd);
    EXPECT_EQ(sounds->CurrentLanguageCode(), "en");
    EXPECT_NEAR(Length("v_a"), lengths["en"], 1e-3);
    EXPECT_EQ(problems_.Count("is not a plain language code"), 1) << problems_.Text();
  }
}

TEST_F(SoundLanguageTest, MissingClipFallsBackToEnglishWithOneLineNamingKeyAndLanguage) {
  BootWith("de");
  // v_a exists in German; v_b only in English.
  EXPECT_FLOAT_EQ(Length("v_a"), 2.0f);
  EXPECT_FLOAT_EQ(Length("v_b"), 0.5f);
  EXPECT_TRUE(sounds->IsClipExists("v_b"));
  // The run log names the clip heard: the German one, or the English one it fell back to.
  EXPECT_EQ(sounds->CachedClipPath("v_a"), "Sounds/Voices/de/v_a");
  EXPECT_EQ(sounds->CachedClipPath("v_b"), "Sounds/Voices/en/v_b");
  voices->PlayVoice("v_b", "", Note("b"), 0);
  Seconds(0.6);
  EXPECT_EQ(events.size(), 1u);  // the English clip played to its end
  ASSERT_EQ(problems_.Lines().size(), 1u) << problems_.Text();
  EXPECT_NE(problems_.Lines()[0].find("\"v_b\""), std::string::npos);
  EXPECT_NE(problems_.Lines()[0].find("\"de\""), std::string::npos);
  // Reloading the same clip in the same language (here on a repeated change) says nothing new.
  fake_.Switch("de");
  EXPECT_FLOAT_EQ(Length("v_b"), 0.5f);
  EXPECT_EQ(problems_.Lines().size(), 1u) << problems_.Text();

  // Another language missing the clip is worth its own line; English itself never falls back.
  fake_.Switch("ru");
  EXPECT_FLOAT_EQ(Length("v_b"), 0.5f);
  EXPECT_EQ(problems_.Count("\"v_b\""), 2);
  fake_.Switch("en");
  EXPECT_FLOAT_EQ(Length("v_b"), 0.5f);
  EXPECT_EQ(problems_.Count("\"v_b\""), 2);

  // A clip outside the language folders has nothing to fall back to.
  problems_.clear();
  fake_.Switch("de");
  EXPECT_EQ(sounds->GetClip("missing"), nullptr);
  EXPECT_EQ(problems_.Count("English"), 0) << problems_.Text();
}

TEST_F(SoundLanguageTest, ControllerChangeStopsVoicesAndReloadsCachedClipsFromTheNewFolder) {
  BootWith("ru");
  EXPECT_FLOAT_EQ(Length("v_a"), 1.5f);
  ASSERT_TRUE(sounds->IsClipCached("v_a"));
  voices->PlayVoice("v_a", "", Note("a"), 0);
  voices->PlayVoice("v_c", "", Note("c"), 0);
  ASSERT_TRUE(sounds->IsPlayedGroup(SoundGroup::Voice));

  fake_.Switch("de");
  // The queue is emptied with its callbacks before the cache is rebuilt.
  EXPECT_EQ(events, (std::vector<std::string>{"c@1", "a@1"}));
  EXPECT_FALSE(sounds->IsPlayedGroup(SoundGroup::Voice));
  EXPECT_TRUE(sounds->IsClipCached("v_a"));
  EXPECT_FLOAT_EQ(sounds->GetClip("v_a")->length(), 2.0f);

  // A disabled manager does not follow the controller; enabled again, it does.
  sounds->gameObject()->SetActive(false);
  fake_.Switch("ru");
  EXPECT_EQ(sounds->CurrentLanguageCode(), "de");
  sounds->gameObject()->SetActive(true);
  fake_.Switch("en");
  EXPECT_EQ(sounds->CurrentLanguageCode(), "en");
  EXPECT_FLOAT_EQ(sounds->GetClip("v_a")->length(), 1.0f);
}

// --- the voice tables ---------------------------------------------------------------------------

struct Table {
  std::vector<std::vector<std::string>> rows;  // header and comment lines left out
};

Table ReadTable(const std::string& path) {
  Table t;
  auto text = engine::Resources::LoadText(path);
  EXPECT_TRUE(text) << path;
  if (!text) return t;
  std::istringstream in(*text);
  std::string line;
  bool header = true;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    if (header) {
      header = false;
      continue;
    }
    std::vector<std::string> cells;
    std::istringstream s(line);
    for (std::string cell; std::getline(s, cell, '\t');) cells.push_back(cell);
    t.rows.push_back(cells);
  }
  return t;
}

TEST(VoiceTables, EveryKeyIsSpokenInEveryLanguageAndEveryLanguageHasASpeaker) {
  const Table voices = ReadTable("sound/voices.tsv");
  const Table speakers = ReadTable("sound/speakers.tsv");
  ASSERT_FALSE(voices.rows.empty());
  std::set<std::string> spoken;
  for (const auto& row : speakers.rows) {
    ASSERT_GE(row.size(), 4u);
    EXPECT_TRUE(spoken.insert(row[0]).second) << "two speakers for " << row[0];
  }
  std::set<std::string> shipped(kLanguages.begin(), kLanguages.end());
  for (const std::string& code : kLanguages) EXPECT_TRUE(spoken.count(code)) << "no speaker for " << code;

  std::map<std::string, std::set<std::string>> languagesByKey;
  for (const auto& row : voices.rows) {
    ASSERT_GE(row.size(), 3u);
    EXPECT_FALSE(row[2].empty()) << row[0] << " " << row[1];
    EXPECT_TRUE(shipped.count(row[1])) << row[0] << " in a language the app does not ship: " << row[1];
    EXPECT_TRUE(languagesByKey[row[0]].insert(row[1]).second) << "two rows for " << row[0] << " " << row[1];
  }
  for (const auto& [key, languages] : languagesByKey)
    for (const std::string& code : kLanguages) EXPECT_TRUE(languages.count(code)) << key << " has no " << code;

  // Every voice of the catalogue is a key of the table, under the language folder the manager swaps.
  for (const auto& item : Common::Sounds::SoundConfigLoader::LoadConfig()) {
    if (item.ClipResourcesPath.rfind("Sounds/Voices/", 0) != 0) continue;
    EXPECT_EQ(item.ClipResourcesPath, "Sounds/Voices/ru/" + item.SoundId);
    EXPECT_TRUE(languagesByKey.count(item.SoundId)) << item.SoundId << " is not in voices.tsv";
    // ...and the build made its clip in every language.
    for (const std::string& code : kLanguages)
      EXPECT_TRUE(engine::Resources::Exists("Sounds/Voices/" + code + "/" + item.SoundId))
          << item.SoundId << " " << code;
  }
}

}  // namespace

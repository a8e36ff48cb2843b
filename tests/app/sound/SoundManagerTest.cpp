/*
 * Checks the sound manager from the outside: a request looks up its catalogue record, takes a
 * player from the pool and starts the clip, and the player goes back when the sound ends or is
 * cut. Callbacks note their frame, which tells a natural end, which calls back, from a cut, which
 * does not; voices cut by a language change do call back. Further tests follow the clip cache
 * through scene and language changes, then the parsing of the catalogue and the clips of the
 * built-in one. Boot must come before any use of sounds or voices.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/sound/SoundConfigLoader.h"
#include "engine/audio/AudioClip.h"
#include "engine/tween/Ease.h"
#include "support/LogCapture.h"
#include "tests/app/sound/SoundFixture.h"

using Common::Sounds::SoundGroup;
using Common::Sounds::SoundKeyType;
using sound_test::SoundFixture;

namespace {

class SoundManagerTest : public SoundFixture {};

TEST_F(SoundManagerTest, SoundEndingByItselfCallsBackOnceAndFreesItsPlayer) {
  Boot();
  // The pool starts with five players, and the count must be back at five once the sound is over.
  EXPECT_EQ(sounds->FreeSoundsCount(), 5u);
  sounds->PlaySfx("sfx", "tap", Note("end"));
  SoundItemPoolObject* p = Player("sfx");
  ASSERT_NE(p, nullptr);
  // The first of two records with the key wins: 0.5 s at volume 0.5.
  EXPECT_FLOAT_EQ(sounds->GetClip("sfx")->length(), 0.5f);
  // The player's own volume is the factor asked for, here 1. The audio source gets that factor
  // times the record's 0.5.
  EXPECT_FLOAT_EQ(p->Volume(), 1.0f);
  EXPECT_FLOAT_EQ(p->_audioSource->volume(), 0.5f);
  EXPECT_EQ(p->_audioSource->outputAudioMixerGroup()->path(), "Master/Sfx");
  EXPECT_TRUE(sounds->IsPlayed("sfx") && sounds->IsPlayedTag("tap") && sounds->IsPlayedGroup(SoundGroup::Sfx));
  EXPECT_FALSE(sounds->IsPlayedGroup(SoundGroup::Music));
  // One frame short of the clip's end, so a callback that comes early would show here.
  Frames(29);
  EXPECT_TRUE(events.empty());
  Frames(10);
  // 0.5 s is 30 frames: the callback comes in the 30th frame after the start, and only once.
  EXPECT_EQ(events, (std::vector<std::string>{"end@" + std::to_string(frame - 9)}));
  EXPECT_FALSE(sounds->IsPlayed("sfx"));
  // The clip itself still lasts 0.5 s, but with no such sound playing any more the length asked by
  // key is 0.
  EXPECT_FLOAT_EQ(sounds->GetClipLength("sfx"), 0.0f);
  EXPECT_EQ(sounds->FreeSoundsCount(), 5u);
}

TEST_F(SoundManagerTest, SoundsThatDoNotEndByThemselvesNeverCallBack) {
  struct Case {
    const char* name;
    std::function<void()> cut;
  };
  // Each entry is another way to end a sound early. The fade takes 0.1 s, 6 frames, so it too is
  // over well before the clip would be.
  const Case cases[] = {
      {"stop by key", [this] { sounds->StopSound(SoundKeyType::key, "sfx", 0); }},
      {"stop by tag", [this] { sounds->StopSound(SoundKeyType::tag, "tap", 0); }},
      {"fade out", [this] { sounds->StopSound(SoundKeyType::key, "sfx", 0.1f); }},
      {"stop all", [this] { sounds->StopAll(); }},
      {"stop group", [this] { sounds->StopSoundGroup(SoundGroup::Sfx); }},
      {"release", [this] { Player("sfx")->ReleaseObject(); }},
      {"scene change", [this] { Load(LevelId::MainMenu); }},
  };
  Boot();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    events.clear();
    sounds->PlaySfx("sfx", "tap", Note("end"));
    // 10 of the clip's 30 frames. The 60 frames after the cut run past its natural end, where a
    // callback left behind would fire.
    Frames(10);
    c.cut();
    Frames(60);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(sounds->IsPlayed("sfx"));
    EXPECT_TRUE(sounds->ActiveSounds().empty());
  }
  sounds->PlaySfx("loop", "", Note("loop end"), true);
  // 2 s is ten rounds of the 0.2 s clip; starting over does not count as an end.
  Frames(120);
  EXPECT_TRUE(sounds->IsPlayed("loop"));
  EXPECT_TRUE(events.empty());
}

TEST_F(SoundManagerTest, FadeRunsWithTheDefaultEaseAndDiesWithThePlayersRelease) {
  Boot();
  sounds->PlaySfx("loop", "", nullptr, true);
  sounds->StopSound(SoundKeyType::key, "loop", 0.5f);
  Frames(15);  // half way
  // Halfway through, the volume is 1 minus the eased progress, which need not be 0.5.
  EXPECT_NEAR(Player("loop")->Volume(), 1.0f - engine::tween::Evaluate(engine::tween::kDefaultEase, 0.5f), 0.01f);
  // One frame more than the fade needs, 31 against 30. Reaching zero also stops the sound,
  // although it loops.
  Frames(16);
  EXPECT_FALSE(sounds->IsPlayed("loop"));

  // A fade cut short by StopAll must not stop the next sound its player is handed out for.
  sounds->PlaySfx("loop", "", nullptr, true);
  sounds->StopSound(SoundKeyType::key, "loop", 0.5f);
  // Leaves 25 frames of the fade to run. The 40 frames stepped later would carry it to its end if
  // it were still alive.
  Frames(5);
  sounds->StopAll();
  sounds->PlaySfx("other", "", nullptr, true);
  Frames(40);
  ASSERT_TRUE(sounds->IsPlayed("other"));
  EXPECT_FLOAT_EQ(Player("other")->Volume(), 1.0f);
}

TEST_F(SoundManagerTest, SameKeyTwicePlaysOnTwoPlayersAndThePoolGrowsButNeverShrinks) {
  Boot();
  sounds->PlaySfx("sfx");
  sounds->PlaySfx("sfx");
  EXPECT_EQ(sounds->ActiveSounds().size(), 2u);
  EXPECT_NE(sounds->ActiveSounds()[0], sounds->ActiveSounds()[1]);
  // One stop by key ends both sounds, not just the first one found.
  sounds->StopSound(SoundKeyType::key, "sfx", 0);
  EXPECT_TRUE(sounds->ActiveSounds().empty());
  // Seven at once is two more than the pool started with. The two added players stay, so seven are
  // free afterwards.
  for (int i = 0; i < 7; ++i) sounds->PlaySfx("other");
  EXPECT_EQ(sounds->ActiveSounds().size(), 7u);
  EXPECT_EQ(sounds->FreeSoundsCount(), 0u);
  Seconds(1);
  EXPECT_TRUE(sounds->ActiveSounds().empty());
  EXPECT_EQ(sounds->FreeSoundsCount(), 7u);
}

TEST_F(SoundManagerTest, ChangeSoundVolumeMovesMatchingSoundsOnly) {
  Boot();
  sounds->PlaySfx("loop", "a", nullptr, true);
  sounds->PlaySfx("other", "b", nullptr, true);
  // With a duration of 0 the new volume holds at once, with no frame stepped.
  sounds->ChangeSoundVolume(SoundKeyType::tag, "a", 0.5f, 0);
  EXPECT_FLOAT_EQ(Player("loop")->Volume(), 0.5f);
  EXPECT_FLOAT_EQ(Player("loop")->_audioSource->volume(), 0.4f);  // the record's 0.8 times 0.5
  EXPECT_FLOAT_EQ(Player("other")->Volume(), 1.0f);
  sounds->ChangeSoundVolume(SoundKeyType::key, "other", 0.0f, 0.5f);
  // The fade lasts 30 frames. Unlike a stop with a fade, it leaves the sound playing at volume 0.
  Frames(40);
  EXPECT_FLOAT_EQ(Player("other")->Volume(), 0.0f);
  EXPECT_TRUE(sounds->IsPlayed("other"));  // a volume change never stops
}

TEST_F(SoundManagerTest, BadRequestsPlayNothingAndCallNothing) {
  Boot();
  sounds->PlaySfx("", "", Note("empty"));
  sounds->PlaySfx("nope", "", Note("unknown"));
  EXPECT_TRUE(sounds->ActiveSounds().empty());
  // This key has a record, so the request gets further than the two above and fails only when its
  // clip turns out to be null.
  sounds->PlaySfx("missing", "", Note("missing"));
  EXPECT_TRUE(sounds->ActiveSounds().empty());
  EXPECT_EQ(sounds->FreeSoundsCount(), 5u);  // the player went back
  EXPECT_NE(std::find(problems_.begin(), problems_.end(), "Start sound with null clip: missing"), problems_.end());
  // Time for a late callback to show up; a sound that never started must not report an end.
  Frames(60);
  EXPECT_TRUE(events.empty());
  for (const char* key : {"missing", "pathless", "bundled", "nope", ""}) {
    SCOPED_TRACE(key);
    EXPECT_FALSE(sounds->IsClipExists(key));
    EXPECT_EQ(sounds->GetClip(key), nullptr);
  }
  // The record names the ru folder, where this clip does not exist. It is found in the English
  // folder, the language in use.
  EXPECT_TRUE(sounds->IsClipExists("v_b"));
  EXPECT_FALSE(sounds->IsClipCached("v_b"));  // only tested, not kept
}

TEST_F(SoundManagerTest, VoiceGroupIsNotStoppedThroughTheManager) {
  Boot();
  sounds->PlayVoice("v_a", "", nullptr);
  // Refused with a logged error, and the voice plays on.
  sounds->StopSoundGroup(SoundGroup::Voice);
  EXPECT_TRUE(sounds->IsPlayedGroup(SoundGroup::Voice));
  EXPECT_NE(std::find(problems_.begin(), problems_.end(), SoundManager::kStopVoiceGroupError), problems_.end());
}

TEST_F(SoundManagerTest, SceneChangeCutsOnlyNonPersistentSoundsAndKeepsOnlyListedClips) {
  Boot();
  // The last two arguments are looping and keeping the sound across scenes. Both sounds loop, so
  // the one missing after the load was cut and did not run out.
  sounds->PlaySfx("loop", "", nullptr, true, true);
  sounds->PlaySfx("other", "", Note("cut"), true, false);
  Load(LevelId::Coloring);
  EXPECT_TRUE(sounds->IsPlayed("loop"));
  EXPECT_FALSE(sounds->IsPlayed("other"));
  // Preloaded at the end of the load: the records listing Coloring, and nothing else.
  for (const char* key : {"sfx", "other", "v_a"}) EXPECT_TRUE(sounds->IsClipCached(key)) << key;
  EXPECT_FALSE(sounds->IsClipCached("loop"));  // it was played, but no scene lists it
  EXPECT_FALSE(sounds->IsClipCached("v_b"));
  // Only the record of other lists MainMenu, so sfx and v_a leave the cache while other stays.
  Load(LevelId::MainMenu);
  EXPECT_FALSE(sounds->IsClipCached("sfx"));
  EXPECT_FALSE(sounds->IsClipCached("v_a"));
  EXPECT_TRUE(sounds->IsClipCached("other"));
  EXPECT_TRUE(sounds->IsPlayed("loop"));  // its clip left the cache, the sound plays on
  EXPECT_TRUE(events.empty());
}

TEST_F(SoundManagerTest, LanguageFolderFollowsOnlySupportedLanguages) {
  Boot();
  EXPECT_EQ(sounds->CurrentLanguageCode(), "en");
  ASSERT_TRUE(sounds->GetClip("v_a"));
  // The record's path points to the Russian clip of 1.5 s, so a length of 1 s shows that the
  // folder was swapped.
  EXPECT_FLOAT_EQ(sounds->GetClip("v_a")->length(), 1.0f);  // "/ru/" read as "/en/"
  struct Case {
    const char* code;
    const char* used;
    float length;
  };
  // The order matters: an unsupported code after ru or de must give English and not keep the last
  // language, and de is tried again to show that a refusal does not stick.
  const Case cases[] = {{"de", "de", 2.0f}, {"ru", "ru", 1.5f},        {"xx", "en", 1.0f},
                        {"de", "de", 2.0f}, {"../../Sfx", "en", 1.0f}, {"", "en", 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    problems_.clear();
    sounds->OnLocalizationChange(c.code);
    EXPECT_EQ(sounds->CurrentLanguageCode(), c.used);
    // A log line is expected exactly when the code asked for was not the one used.
    EXPECT_EQ(problems_.empty(), std::string(c.code) == c.used);
    // The cached clip was reloaded from the new folder.
    ASSERT_TRUE(sounds->IsClipCached("v_a"));
    EXPECT_FLOAT_EQ(sounds->GetClip("v_a")->length(), c.length);
  }
  // A clip missing in the new language's folder is read from English instead; one missing in
  // English too leaves the cache.
  sounds->GetClip("v_b");
  sounds->OnLocalizationChange("de");
  ASSERT_TRUE(sounds->IsClipCached("v_b"));
  EXPECT_FLOAT_EQ(sounds->GetClip("v_b")->length(), 0.5f);
  // With the English file gone and no Russian one on disk, the reload finds nothing to fall back
  // to.
  std::filesystem::remove(res_ / "Sounds/Voices/en/v_b.wav");
  sounds->OnLocalizationChange("ru");
  EXPECT_FALSE(sounds->IsClipCached("v_b"));
  EXPECT_FALSE(sounds->IsClipExists("v_b"));
}

TEST_F(SoundManagerTest, LanguageChangeStopsTheVoiceAndItsQueueWithCallbacks) {
  Boot();
  voices->PlayVoice("v_a", "", Note("a"), 0);
  voices->PlayVoice("v_b", "", Note("b"), 0);
  sounds->OnLocalizationChange("ru");
  // The waiting voice is called back before the one being spoken. No frame has passed since Boot,
  // so both carry frame 1.
  EXPECT_EQ(events, (std::vector<std::string>{"b@1", "a@1"}));
  EXPECT_FALSE(voices->IsSpeaking());
  EXPECT_FALSE(sounds->IsPlayedGroup(SoundGroup::Voice));
}

TEST(SoundConfigLoader, BrokenRecordsAndFilesAreLeftOutWithALogLine) {
  test_support::LogCapture lines;
  EXPECT_TRUE(Common::Sounds::SoundConfigLoader::Parse("not json").empty());
  // Valid JSON, but the top level has to be an array, so the single record is not picked up.
  EXPECT_TRUE(Common::Sounds::SoundConfigLoader::Parse(R"({"SoundId": "a"})").empty());
  EXPECT_EQ(lines.size(), 2u);
  // The bare 7 is dropped whole, while a record with bad fields is kept: a wrong volume becomes 1,
  // a wrong path becomes empty, and unknown scenes are skipped one by one.
  auto items = Common::Sounds::SoundConfigLoader::Parse(R"([
    7,
    {"SoundId": "a", "Volume": "loud", "ClipResourcesPath": 3, "_scenes": ["Coloring", "Nowhere", 4, "MainMenu"]},
    {"SoundId": "b", "Volume": 0.25, "ClipAssetBundlePath": "x/ru/b", "_scenes": "Coloring"},
    {"SoundId": "c"}
  ])");
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].SoundId, "a");
  EXPECT_FLOAT_EQ(items[0].Volume, 1.0f);
  EXPECT_EQ(items[0].ClipResourcesPath, "");
  EXPECT_EQ(items[0].Scenes(), (std::vector<LevelId>{LevelId::Coloring, LevelId::MainMenu}));
  EXPECT_FLOAT_EQ(items[1].Volume, 0.25f);
  EXPECT_EQ(items[1].ClipAssetBundlePath, "x/ru/b");
  // A single name in place of an array is not read as a list of one.
  EXPECT_TRUE(items[1].Scenes().empty());
  EXPECT_FLOAT_EQ(items[2].Volume, 1.0f);
  // In order: the 7, the volume and path of a, its two bad scenes, and the scene list of b. Fields
  // left out, as in c, log nothing.
  EXPECT_EQ(lines.size(), 2u + 1 + 2 + 2 + 1);  // the two files, then each bad record and field
}

// The built-in catalogue: every record plays a real clip in each language we ship, and every key
// the app plays by name has a record.
TEST(SoundCatalogue, EveryKeyResolvesToAClipLongerThanZero) {
  auto items = Common::Sounds::SoundConfigLoader::LoadConfig();
  ASSERT_FALSE(items.empty());
  // Collected while the clips are checked, then used for the list of names at the end.
  std::set<std::string> keys;
  for (const auto& item : items) {
    keys.insert(item.SoundId);
    ASSERT_FALSE(item.ClipResourcesPath.empty()) << item.SoundId;
    for (const char* language : {"en", "ru"}) {
      std::string path = item.ClipResourcesPath;
      // Swaps the four characters of the folder with its slashes, so "/ru/" becomes "/en/". Paths
      // without a language folder stay as they are and are loaded twice.
      if (auto at = path.find(SoundManager::kLanguageFolder); at != std::string::npos)
        path.replace(at, 4, std::string("/") + language + "/");
      auto clip = engine::AudioClip::LoadFromResources(path);
      ASSERT_TRUE(clip) << item.SoundId << " " << path;
      EXPECT_GT(clip->length(), 0.0f) << item.SoundId;
    }
  }
  // These names are written out by hand, so a new key played by the app is covered only once it is
  // added here.
  for (const char* key : {"ui_click",
                          "ui_popupShow",
                          "ui_popupHide",
                          "s_Coloring.Pencil1",
                          "s_Coloring.StartColoring",
                          "s_Coloring.CompleteOnePart",
                          "s_Coloring.CompleteColoring",
                          "s_Interaction.MoveCharacter",
                          "s_Interaction.DrawScene",
                          "melody.start",
                          "melody",
                          "melody2",
                          "melody3",
                          "melody4",
                          "v_Common.Possitive_1",
                          "v_Common.Possitive_2",
                          "v_Common.Possitive_3",
                          "v_Common.Negative_1",
                          "v_Common.Negative_2",
                          "v_Common.Negative_3"})
    EXPECT_TRUE(keys.count(key)) << key;
}

}  // namespace

// A switch decodes the next level's clips on a worker before the level loads, and the level takes
// those clips; one that does not decode is logged, left out, and the rest still load.
TEST_F(SoundManagerTest, ASwitchDecodesTheLevelsClipsAheadAndABrokenOneIsLoggedAndLeftOut) {
  Boot();
  auto wav = [](double seconds) {
    auto bytes = sound_test::Wav(seconds);
    return std::string(bytes.begin(), bytes.end());
  };
  // Starts like a WAV file but has no usable content, so it is found on disk and fails only when
  // decoded.
  WriteRaw(res_ / "Sounds/Sfx/other.wav", "RIFF....WAVE and nothing a decoder can use");
  test_support::LogCapture log;
  levels->StartLoadLevel(LevelId::Coloring, false);
  // Decoded already: what is on disk now is not what the level gets.
  WriteRaw(res_ / "Sounds/Sfx/sfx.wav", wav(2.0));
  Frame();
  ASSERT_EQ(levels->CurrentLevel(), LevelId::Coloring);
  ASSERT_TRUE(sounds->IsClipCached("sfx"));
  // The file now holds 2 s of sound; a length of 0.5 s shows that the level took the clip decoded
  // before the overwrite.
  EXPECT_FLOAT_EQ(sounds->GetClip("sfx")->length(), 0.5f);
  EXPECT_FALSE(sounds->IsClipCached("other"));
  EXPECT_TRUE(log.Contains("Audio clip 'other'")) << log.Text();
  // Coloring lists this clip as well, and the broken one must not keep it from loading.
  EXPECT_TRUE(sounds->IsClipCached("v_a"));
}

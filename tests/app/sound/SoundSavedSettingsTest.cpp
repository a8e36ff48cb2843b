/*
 * Checks that the on/off choice of each sound group reaches the mixer, the change event, playing
 * sounds and the stored preferences, and that it is found again after a restart. The tests go
 * through the fixture's sound manager, first booting a context over the store. The last test then
 * detaches that context, reopens the store and attaches a new one, so the choice can only come
 * from what was saved.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/sound/SoundFixture.h"

using Common::Sounds::SoundGroup;
using Common::Sounds::SoundSavedSettings;
using sound_test::SoundFixture;

namespace {

class SoundSavedSettingsTest : public SoundFixture {};

TEST_F(SoundSavedSettingsTest, FirstStartHasEveryGroupOnAtUnity) {
  Boot();
  for (const char* p : {"SfxVolume", "MusicVolume", "VoiceVolume"}) EXPECT_FLOAT_EQ(MixerDb(p), 0.0f) << p;
  for (SoundGroup g : {SoundGroup::Sfx, SoundGroup::Music, SoundGroup::Voice})
    EXPECT_TRUE(sounds->GetSoundGroupState(g));
  // A missing key reads as on, and that default is not written back.
  EXPECT_FALSE(store_->HasKey(SoundSavedSettings::SfxStatePrefsName));  // reading writes nothing
}

TEST_F(SoundSavedSettingsTest, SwitchStoresTheChoiceSetsTheMixerAndSilencesPlayingSounds) {
  struct Case {
    SoundGroup group;
    const char* prefs;
    const char* parameter;
  };
  // The keys are spelled out because already saved choices are found only under these exact names.
  const Case cases[] = {{SoundGroup::Sfx, "IS_SFX_ENABLED", "SfxVolume"},
                        {SoundGroup::Music, "IS_MUSIC_ENABLED", "MusicVolume"},
                        {SoundGroup::Voice, "IS_VOICE_ENABLED", "VoiceVolume"}};
  Boot();
  std::vector<std::pair<SoundGroup, bool>> raised;
  sounds->OnChangeSoundGroupState.Add([&](SoundGroup g, bool e) { raised.emplace_back(g, e); });
  sounds->PlaySound("loop", SoundGroup::Music, "music", true, false, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prefs);
    // Drops the event raised when the previous row switched its group back on.
    raised.clear();
    EXPECT_FALSE(sounds->SwitchSoundGroupState(c.group));
    // The fallback of -1 tells a missing key from a stored 0.
    EXPECT_EQ(store_->GetInt(c.prefs, -1), 0);
    // In decibels, -80 is an amplitude factor of 10^(-80/20) = 0.0001, while 0 leaves the level
    // unchanged.
    EXPECT_FLOAT_EQ(MixerDb(c.parameter), -80.0f);
    EXPECT_EQ(raised, (std::vector<std::pair<SoundGroup, bool>>{{c.group, false}}));
    if (c.group == SoundGroup::Music) {
      EXPECT_FLOAT_EQ(Player("loop")->Volume(), 0.0f);  // silent, but still playing
      EXPECT_TRUE(sounds->IsPlayedGroup(SoundGroup::Music));
    } else {
      EXPECT_FLOAT_EQ(Player("loop")->Volume(), 1.0f) << "another group's switch touched the music";
    }
    // Switching back on lets the next row start with all three groups on.
    EXPECT_TRUE(sounds->SwitchSoundGroupState(c.group));
    EXPECT_EQ(store_->GetInt(c.prefs, -1), 1);
    EXPECT_FLOAT_EQ(MixerDb(c.parameter), 0.0f);
  }
  EXPECT_FLOAT_EQ(Player("loop")->_audioSource->volume(), 0.8f);  // back to the record's level
}

TEST_F(SoundSavedSettingsTest, ChoiceSurvivesARestartAndHoldsFromTheFirstSound) {
  Boot();
  sounds->SetMusicEnabled(false);
  sounds->SetVoiceEnabled(false);
  engine::di::ContextRunner::Detach();
  OpenStore();  // commits, and a new process reads the file

  // A new app context over the reopened store; the old manager's object stays behind in the
  // world with its context gone, which must be harmless.
  engine::di::ContextRunner::Attach([](engine::di::Container& c) {
    c.Bind<LevelChanger>();
    SoundInstaller::Install(c);
  });
  world.LoadScene("MainMenu");
  Frame();
  auto& restarted = engine::di::ContextRunner::AppContainer()->Resolve<SoundManager>();
  float db = 1;
  restarted.MasterMixer->GetFloat("MusicVolume", db);
  EXPECT_FLOAT_EQ(db, -80.0f);
  restarted.MasterMixer->GetFloat("VoiceVolume", db);
  EXPECT_FLOAT_EQ(db, -80.0f);
  restarted.MasterMixer->GetFloat("SfxVolume", db);
  EXPECT_FLOAT_EQ(db, 0.0f);
  EXPECT_FALSE(restarted.MusicEnabled());
  EXPECT_TRUE(restarted.SoundsEnabled());
}

}  // namespace

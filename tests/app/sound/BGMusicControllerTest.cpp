/*
 * Plays the background music controller through level loads and checks which track sounds when.
 * The controller is never called directly: loading the main menu starts it, and the natural end of
 * each track starts the next. The tests look at the active players only, reading the music key or
 * finding a player by its track name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/sound/SoundFixture.h"

using Common::Sounds::SoundGroup;
using sound_test::SoundFixture;

namespace {

class BGMusicControllerTest : public SoundFixture {
 protected:
  void SetUp() override {
    SoundFixture::SetUp();
    // Nothing in these tests resolves the controller, so NonLazy is what gets it created along
    // with the context.
    Boot([](engine::di::Container& c) { c.BindInterfacesTo<BGMusicController>().NonLazy(); });
  }
  std::string Track() const {
    for (auto* p : sounds->ActiveSounds())
      if (p->SoundGroup == SoundGroup::Music) return p->SoundKey;
    return "";
  }
};

TEST_F(BGMusicControllerTest, FirstMainMenuLoadStartsTheRotationWhichLoopsThroughAllTracks) {
  Load(LevelId::SelectCharacter);
  Load(LevelId::Coloring);
  EXPECT_EQ(Track(), "");
  Load(LevelId::MainMenu);
  SoundItemPoolObject* p = Player("melody.start");
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->KeepAcrossScenes);
  EXPECT_EQ(p->SoundTag, "music");
  EXPECT_FALSE(p->_audioSource->loop());
  std::vector<std::string> heard = {Track()};
  // Each track lasts 1 s, so every step lands in the next one. After five tracks the list wraps to
  // melody.start.
  for (int i = 0; i < 6; ++i) {
    Seconds(1);
    if (i == 2) Load(LevelId::Coloring);  // tracks play on across scenes
    heard.push_back(Track());
  }
  EXPECT_EQ(heard, (std::vector<std::string>{"melody.start", "melody", "melody2", "melody3", "melody4", "melody.start",
                                             "melody"}));
  EXPECT_EQ(sounds->ActiveSounds().size(), 1u);
}

TEST_F(BGMusicControllerTest, ReturningToTheMenuOrMutingNeverRestartsTheTrack) {
  Load(LevelId::MainMenu);
  Seconds(0.5);
  SoundItemPoolObject* p = Player("melody.start");
  ASSERT_NE(p, nullptr);
  const float position = p->_audioSource->time();
  sounds->SetMusicEnabled(false);
  Load(LevelId::Coloring);
  Load(LevelId::MainMenu);
  // The same player with a later position shows that the track ran on while muted, where a restart
  // would have put its time back.
  EXPECT_EQ(Player("melody.start"), p);
  EXPECT_EQ(sounds->ActiveSounds().size(), 1u);
  EXPECT_GT(p->_audioSource->time(), position);
}

TEST_F(BGMusicControllerTest, StoppedTrackEndsTheChainUntilTheNextMenuLoadRestartsIt) {
  Load(LevelId::MainMenu);
  Seconds(1.5);
  ASSERT_EQ(Track(), "melody");
  sounds->StopAll();
  // A sound that is stopped makes no end callback, so nothing starts the next track, even after
  // three track lengths.
  Seconds(3);
  EXPECT_EQ(Track(), "");
  Load(LevelId::Coloring);
  EXPECT_EQ(Track(), "");
  Load(LevelId::MainMenu);
  // The rotation resumes at the track that was cut, not at melody.start.
  SoundItemPoolObject* p = Player("melody");
  ASSERT_NE(p, nullptr);  // the cut track, from its beginning
  EXPECT_LT(p->_audioSource->time(), 0.1f);
}

}  // namespace

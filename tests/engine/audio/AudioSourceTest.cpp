#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "support/LogCapture.h"

using namespace engine;

namespace {
constexpr double kDt = 1.0 / 60;

// A clip of `seconds` holding one constant value, so mixed output shows the gain directly.
std::shared_ptr<AudioClip> Constant(double seconds, int16_t value = 16384, int rate = AudioClip::kOutputRate) {
  std::vector<int16_t> s(static_cast<size_t>(std::llround(seconds * rate)), value);
  return AudioClip::FromSamples("constant", rate, 1, s);
}

// Plays like the app's players do: wait the clip's length, then frames while the source still
// reports playing, then note the game time.
class EndWatch : public Component {
 public:
  double endedAt = -1;
  Coroutine Watch(AudioSource* src) {
    co_await WaitForSeconds{src->length()};
    while (src->isPlaying()) co_await NextFrame{};
    endedAt = World::Get().clock().time();
  }
};

struct AudioFixture : ::testing::Test {
  World world;
  AudioSource* MakeSource(std::shared_ptr<AudioClip> clip, bool loop = false) {
    auto* src = world.CreateGameObject("source")->AddComponent<AudioSource>();
    src->SetClip(std::move(clip));
    src->SetLoop(loop);
    return src;
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) world.Step(kDt);
  }
  float MixOne() {
    std::vector<float> out(2 * 256);
    AudioOutput::Instance().Mix(out.data(), 256);
    return out[2 * 255];
  }
};

TEST(AudioOutput, OpensAndClosesTheDeviceWhereThereIsOne) {
  // Tests run on SDL's dummy driver: a device that takes the mix and plays it nowhere.
  auto& out = AudioOutput::Instance();
  if (!out.Open()) GTEST_SKIP() << "no audio driver";
  EXPECT_TRUE(out.isOpen());
  EXPECT_TRUE(out.Open());
  out.Close();
  EXPECT_FALSE(out.isOpen());
}
}  // namespace

TEST(AudioSource, NonLoopingSourceEndsAtItsLengthInGameTime) {
  struct Case {
    double length;
    int framesBeforeStart;
    int endFrame;  // frames after Play at which it no longer plays
  };
  // 0.5 s is exactly 30 frames; 0.51 s ends in the 31st; a clip shorter than a frame in the 1st.
  const Case cases[] = {{0.5, 0, 30}, {0.5, 7, 30}, {0.51, 3, 31}, {0.01, 1, 1}, {1.0, 0, 60}};
  for (const auto& c : cases) {
    World fresh;
    for (int i = 0; i < c.framesBeforeStart; ++i) fresh.Step(kDt);
    auto* src = fresh.CreateGameObject("s")->AddComponent<AudioSource>();
    src->SetClip(Constant(c.length));
    src->Play();
    int frame = 0;
    while (src->isPlaying() && frame < 200) {
      fresh.Step(kDt);
      ++frame;
    }
    EXPECT_EQ(frame, c.endFrame) << c.length << " s after " << c.framesBeforeStart << " frames";
    EXPECT_EQ(src->time(), 0.0f);
    fresh.Step(kDt);
    EXPECT_FALSE(src->hasVoice()) << "a source that ended by itself gives its voice back";
  }
}

TEST_F(AudioFixture, EndWatchSeesTheEndInTheFrameTheLengthPasses) {
  auto* src = MakeSource(Constant(0.75));
  auto* watch = src->gameObject()->AddComponent<EndWatch>();
  Steps(5);
  const double started = world.clock().time();
  src->Play();
  watch->StartCoroutine(watch->Watch(src));
  Steps(60);
  EXPECT_NEAR(watch->endedAt - started, 0.75, 1e-9);
}

TEST_F(AudioFixture, LoopingSourcePlaysOnAndWrapsItsTime) {
  auto* src = MakeSource(Constant(0.5), true);
  src->Play();
  Steps(95);  // 1.5833 s: the fourth round, 0.0833 s in
  EXPECT_TRUE(src->isPlaying());
  EXPECT_NEAR(src->time(), 95 * kDt - 1.5, 1e-4);
  // Switching the loop off lets it finish the round it is in.
  src->SetLoop(false);
  EXPECT_TRUE(src->isPlaying());
  EXPECT_NEAR(src->time(), 95 * kDt - 1.5, 1e-4);
  Steps(24);
  EXPECT_TRUE(src->isPlaying());
  Steps(1);
  EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioFixture, PlayRestartsAndStopEnds) {
  auto* src = MakeSource(Constant(1.0));
  src->Play();
  Steps(30);
  EXPECT_NEAR(src->time(), 0.5, 1e-4);
  src->Play();
  EXPECT_EQ(src->time(), 0.0f);
  Steps(59);
  EXPECT_TRUE(src->isPlaying());
  src->Stop();
  EXPECT_FALSE(src->isPlaying());
  EXPECT_FALSE(src->hasVoice());
}

TEST_F(AudioFixture, SetTimeMovesTheEnd) {
  auto* src = MakeSource(Constant(1.0));
  src->Play();
  src->SetTime(0.9f);
  Steps(5);
  EXPECT_TRUE(src->isPlaying());
  Steps(1);
  EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioFixture, TimeScaleDoesNotStretchSound) {
  auto* src = MakeSource(Constant(0.5));
  world.clock().SetTimeScale(0.5f);
  src->Play();
  Steps(30);
  EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioFixture, SourceWithoutClipOrOnInactiveObjectDoesNotPlay) {
  test_support::LogCapture lines;
  auto* none = MakeSource(nullptr);
  none->Play();
  EXPECT_FALSE(none->isPlaying());
  EXPECT_EQ(none->length(), 0.0f);
  auto* hidden = MakeSource(Constant(1.0));
  hidden->gameObject()->SetActive(false);
  hidden->Play();
  EXPECT_FALSE(hidden->isPlaying());
  EXPECT_EQ(lines.size(), 2u);
}

TEST_F(AudioFixture, GroupGainAndVolumeReachTheMixedOutput) {
  auto mixer = AudioMixer::LoadFromResources("Sounds/MasterMixer");
  ASSERT_TRUE(mixer);
  auto* src = MakeSource(Constant(2.0, 16384));  // 0.5 full scale
  src->SetOutputAudioMixerGroup(mixer->FindMatchingGroups("Music").at(0));
  src->SetVolume(0.8f);
  src->Play();
  EXPECT_NEAR(MixOne(), 0.4f, 1e-4f);
  mixer->SetFloat("MusicVolume", -6.0206f);
  mixer->SetFloat("SfxVolume", kSilenceDecibels);  // other groups do not matter
  Steps(1);
  MixOne();  // the change glides over one buffer
  EXPECT_NEAR(MixOne(), 0.2f, 1e-4f);
  mixer->SetFloat("MusicVolume", kSilenceDecibels);
  Steps(1);
  MixOne();
  EXPECT_EQ(MixOne(), 0.0f);
  EXPECT_TRUE(src->isPlaying()) << "a muted group keeps its sounds running";
  mixer->SetFloat("MusicVolume", 0);
  Steps(1);
  MixOne();
  AudioListener::SetVolume(0.5f);
  EXPECT_NEAR(MixOne(), 0.2f, 1e-4f);
  AudioListener::SetVolume(0.0f);
  EXPECT_EQ(MixOne(), 0.0f);
}

// The listener volume is said in the log when it changes (a run's log shows when the game went
// silent and came back), once per change, clamped as it is applied.
TEST_F(AudioFixture, AListenerVolumeChangeIsLoggedOnce) {
  test_support::LogCapture log;
  AudioListener::SetVolume(0.0f);
  AudioListener::SetVolume(0.0f);
  AudioListener::SetVolume(7.0f);
  AudioListener::SetVolume(1.0f);
  EXPECT_EQ(log.Count("audio: listener volume 0"), 1);
  EXPECT_EQ(log.Count("audio: listener volume 1"), 1);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
}

TEST_F(AudioFixture, VoicesAreLentAndReturnedThroughEveryWayASoundStops) {
  auto& out = AudioOutput::Instance();
  ASSERT_EQ(out.voicesInUse(), 0);
  auto* ended = MakeSource(Constant(0.1));
  auto* stopped = MakeSource(Constant(5));
  auto* disabled = MakeSource(Constant(5));
  auto* destroyed = MakeSource(Constant(5), true);
  auto* reclipped = MakeSource(Constant(5));
  for (auto* s : {ended, stopped, disabled, destroyed, reclipped}) s->Play();
  EXPECT_EQ(out.voicesInUse(), 5);
  Steps(10);
  EXPECT_EQ(out.voicesInUse(), 4);
  stopped->Stop();
  disabled->gameObject()->SetActive(false);
  world.Destroy(destroyed->gameObject());
  reclipped->SetClip(Constant(1));
  Steps(1);
  EXPECT_EQ(out.voicesInUse(), 0);
}

TEST_F(AudioFixture, MoreSourcesThanVoicesStillKeepTime) {
  test_support::LogCapture lines;
  const int n = AudioOutput::kVoiceCount + 8;
  std::vector<AudioSource*> sources;
  auto clip = Constant(0.5);
  for (int i = 0; i < n; ++i) sources.push_back(MakeSource(clip));
  for (auto* s : sources) s->Play();
  EXPECT_EQ(AudioOutput::Instance().voicesInUse(), AudioOutput::kVoiceCount);
  EXPECT_EQ(lines.size(), 8u);
  Steps(29);
  for (auto* s : sources) EXPECT_TRUE(s->isPlaying());
  Steps(1);
  for (auto* s : sources) EXPECT_FALSE(s->isPlaying());
  Steps(1);
  EXPECT_EQ(AudioOutput::Instance().voicesInUse(), 0);
  // Freed voices serve the next sounds.
  for (int i = 0; i < AudioOutput::kVoiceCount; ++i) sources[i]->Play();
  EXPECT_EQ(AudioOutput::Instance().voicesInUse(), AudioOutput::kVoiceCount);
  for (auto* s : sources) EXPECT_TRUE(s->hasVoice() || s == sources.back() || !s->isPlaying());
}

TEST_F(AudioFixture, LoopingVoiceWrapsInTheMixWhileAOneShotFallsSilent) {
  // 300 samples of value then the mix asks for 512: a loop keeps sounding, a one-shot stops.
  std::vector<int16_t> s(300, 16384);
  auto clip = AudioClip::FromSamples("short", AudioClip::kOutputRate, 1, s);
  auto* loop = MakeSource(clip, true);
  loop->Play();
  std::vector<float> out(2 * 512);
  AudioOutput::Instance().Mix(out.data(), 512);
  EXPECT_NEAR(out[2 * 511], 0.5f, 1e-4f);
  loop->SetLoop(false);
  loop->Play();
  AudioOutput::Instance().Mix(out.data(), 512);
  EXPECT_NEAR(out[2 * 299], 0.5f, 1e-4f);
  EXPECT_EQ(out[2 * 300], 0.0f);
}

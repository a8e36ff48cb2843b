#include "engine/video/VideoPlayer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/core/World.h"
#include "engine/video/VideoPlayerComponent.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

using engine::MainThreadDispatcher;
using engine::VideoPlayer;

namespace {

constexpr double kStep = 1.0 / 60;

std::string Clip(const std::string& name) { return std::string(TP_VIDEO_TEST_CLIPS) + "/" + name; }

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Write(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Counts the events the player raises; they only ever arrive from the dispatcher's drain.
struct Recorder {
  explicit Recorder(VideoPlayer& p) {
    p.OnPrepared += [this] { ++prepared; };
    p.OnLoopEnd += [this] { ++loopEnds; };
    p.OnError += [this](const std::string& e) { errors.push_back(e); };
  }
  int prepared = 0, loopEnds = 0;
  std::vector<std::string> errors;
};

// One frame as the world runs it: the dispatcher's queue first, then the player's step.
void Frame(VideoPlayer& p, double dt = kStep) {
  MainThreadDispatcher::Instance().Drain();
  p.Update(dt);
}

void Frames(VideoPlayer& p, int n) {
  for (int i = 0; i < n; ++i) Frame(p);
}

}  // namespace

// The test pattern moves, so two presented frames differ; the clip is paced by the delta it is
// given, frame after frame at ten a second, and a pause holds it.
TEST(VideoPlayer, DecodesTheTestClipIntoTheTextureAtItsOwnPace) {
  VideoPlayer player;
  Recorder events(player);
  player.Open(Clip("pattern.mp4"));
  player.Play();
  Frame(player);
  ASSERT_TRUE(player.isPrepared());
  ASSERT_NE(player.texture(), nullptr);
  EXPECT_EQ(player.texture()->width(), 128);
  EXPECT_EQ(player.texture()->height(), 72);
  EXPECT_NEAR(player.info().duration, 1.0, 1e-6);
  EXPECT_EQ(player.presentedFrames(), 1) << "the first frame shows once prepared";
  const std::vector<engine::Color32> first = player.texture()->GetPixels();

  Frames(player, 26);  // 0.43 s: the frames at 0.0 to 0.4 s are due
  EXPECT_EQ(player.presentedFrames(), 5);
  EXPECT_NE(player.texture()->GetPixels(), first) << "a later frame of the moving pattern";
  EXPECT_EQ(events.prepared, 1);
  EXPECT_TRUE(events.errors.empty());

  player.Pause();
  const std::vector<engine::Color32> held = player.texture()->GetPixels();
  Frames(player, 60);
  EXPECT_EQ(player.presentedFrames(), 5);
  EXPECT_EQ(player.texture()->GetPixels(), held);
  EXPECT_NEAR(player.time(), 26 * kStep, 1e-9);

  player.Play();
  Frames(player, 5);  // past 0.5 s
  EXPECT_EQ(player.presentedFrames(), 6);
}

// The same steps show the same pixels in every run: a stepped frame waits for the decoder.
TEST(VideoPlayer, TwoRunsOfTheSameStepsPresentTheSamePixels) {
  auto run = [] {
    VideoPlayer player;
    player.Open(Clip("pattern.mp4"));
    player.Play();
    std::vector<std::vector<engine::Color32>> shots;
    for (int i = 0; i < 50; ++i) {
      Frame(player);
      if (i % 7 == 0) shots.push_back(player.texture()->GetPixels());
    }
    return shots;
  };
  EXPECT_EQ(run(), run());
}

// Events are handed to the main thread through the dispatcher: none is raised inside Update, and
// a player closed before the queue is drained raises nothing.
TEST(VideoPlayer, EventsArriveThroughTheDispatcherAndDieWithThePlayer) {
  MainThreadDispatcher& dispatcher = MainThreadDispatcher::Instance();
  dispatcher.Clear();
  {
    VideoPlayer player;
    Recorder events(player);
    player.Open(Clip("pattern.mp4"));
    player.Update(kStep);
    EXPECT_TRUE(player.isPrepared());
    EXPECT_EQ(events.prepared, 0) << "not raised inside Update";
    EXPECT_EQ(dispatcher.Pending(), 1u);
    dispatcher.Drain();
    EXPECT_EQ(events.prepared, 1);

    player.Open(Clip("pattern.mp4"));
    player.Update(kStep);
    EXPECT_EQ(dispatcher.Pending(), 1u);
    player.Close();
    dispatcher.Drain();
    EXPECT_EQ(events.prepared, 1) << "the closed clip's event is dropped";

    player.Open(Clip("pattern.mp4"));
    player.Update(kStep);
  }
  dispatcher.Drain();  // the player is gone; its queued event must not reach it
  EXPECT_EQ(dispatcher.Pending(), 0u);
}

// At the clip's end the loop-end event comes once per pass: a looping clip starts over and keeps
// presenting, one that does not loop stops on its last frame until Play starts it again.
TEST(VideoPlayer, LoopEndComesAtEachEndAndLoopingDecidesWhatFollows) {
  struct Row {
    bool looping;
    int frames;  // of 1/60 s
    int loopEnds;
    int presented;
    bool playing;
  } rows[] = {
      {false, 59, 0, 10, true},    // 0.98 s: the last frame is shown, the end not yet reached
      {false, 61, 1, 10, false},   // past 1 s: ended on the last frame
      {false, 200, 1, 10, false},  // nothing more after the end
      {true, 61, 1, 11, true},     // the second pass has shown its first frame
      {true, 152, 2, 26, true},    // 2.52 s: two ends, the third pass at 0.5 s
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << "looping " << r.looping << ", " << r.frames << " frames");
    VideoPlayer player;
    Recorder events(player);
    player.SetLooping(r.looping);
    player.Open(Clip("pattern.mp4"));
    player.Play();
    Frame(player, 0);
    Frames(player, r.frames);
    MainThreadDispatcher::Instance().Drain();
    EXPECT_EQ(events.loopEnds, r.loopEnds);
    EXPECT_EQ(player.presentedFrames(), r.presented);
    EXPECT_EQ(player.isPlaying(), r.playing);
    EXPECT_TRUE(events.errors.empty()) << events.errors.front();
  }

  VideoPlayer again;
  again.Open(Clip("pattern.mp4"));
  again.Play();
  Frames(again, 70);
  ASSERT_FALSE(again.isPlaying());
  again.Play();
  Frames(again, 10);
  EXPECT_TRUE(again.isPlaying());
  EXPECT_EQ(again.presentedFrames(), 12) << "started over from the first frame";
}

// A file that is no playable clip, or one too big, gives one log line and the error event, never
// a crash and never a texture.
TEST(VideoPlayer, HostileFilesGiveTheErrorEvent) {
  test_support::TempFolder dir("video");
  const std::string clip = ReadAll(Clip("pattern.mp4"));
  ASSERT_GT(clip.size(), 1000u);
  Write(dir / "html.mp4", "<!DOCTYPE html><html><body><h1>Maintenance</h1></body></html>\n");
  Write(dir / "empty.mp4", "");
  Write(dir / "truncated.mp4", clip.substr(0, clip.size() * 6 / 10));
  Write(dir / "cut-late.mp4", clip.substr(0, clip.size() * 88 / 100));
  Write(dir / "head.mp4", clip.substr(0, 200));
  Write(dir / "png.mp4", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) + std::string(64, '\0'));
  std::filesystem::copy_file(Clip("pattern.mkv"), dir / "matroska.mp4");
  struct Row {
    std::string path;
    int64_t maxPixels;
    std::string error;  // part of the event's text
  } rows[] = {
      {(dir / "html.mp4").string(), VideoPlayer::kMaxVideoPixels, "not a playable clip"},
      {(dir / "empty.mp4").string(), VideoPlayer::kMaxVideoPixels, "not a playable clip"},
      {(dir / "head.mp4").string(), VideoPlayer::kMaxVideoPixels, ""},
      {(dir / "truncated.mp4").string(), VideoPlayer::kMaxVideoPixels, ""},
      {(dir / "cut-late.mp4").string(), VideoPlayer::kMaxVideoPixels, ""},
      {(dir / "png.mp4").string(), VideoPlayer::kMaxVideoPixels, "not a playable clip"},
      {Clip("pattern.mkv"), VideoPlayer::kMaxVideoPixels, "not a playable clip"},
      {(dir / "matroska.mp4").string(), VideoPlayer::kMaxVideoPixels, "not a playable clip"},
      {(dir / "missing.mp4").string(), VideoPlayer::kMaxVideoPixels, "not a playable clip"},
      {"http://127.0.0.1:9/pattern.mp4", VideoPlayer::kMaxVideoPixels, "not a playable clip"},
      {"concat:" + Clip("pattern.mp4"), VideoPlayer::kMaxVideoPixels, "not a playable clip"},
      {Clip("huge.mp4"), VideoPlayer::kMaxVideoPixels, "3840x2160 are over the cap of 2073600 pixels"},
      {Clip("pattern.mp4"), 128 * 72 - 1, "128x72 are over the cap"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.path);
    test_support::LogCapture log(engine::LogLevel::Warning);
    VideoPlayer player;
    Recorder events(player);
    player.SetMaxPixels(r.maxPixels);
    player.Open(r.path);
    player.Play();
    Frames(player, 90);
    MainThreadDispatcher::Instance().Drain();
    ASSERT_EQ(events.errors.size(), 1u);
    EXPECT_NE(events.errors[0].find(r.error), std::string::npos) << events.errors[0];
    EXPECT_TRUE(player.failed());
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(log.Count("video: cannot play"), 1) << log.Text();
    EXPECT_EQ(events.loopEnds, 0);
  }
  {
    VideoPlayer exact;
    exact.SetMaxPixels(128 * 72);
    Recorder events(exact);
    exact.Open(Clip("pattern.mp4"));
    Frame(exact);
    Frame(exact);
    EXPECT_TRUE(exact.isPrepared()) << "a clip exactly at the cap plays";
    EXPECT_TRUE(events.errors.empty());
  }
}

// On a game object the clip runs by the unscaled clock: a paused game (time scale 0) still plays it.
TEST(VideoPlayer, TheComponentStepsByTheUnscaledClock) {
  engine::World world;
  world.clock().SetTimeScale(0);
  auto* video = world.CreateGameObject("video")->AddComponent<engine::VideoPlayerComponent>();
  int prepared = 0;
  video->player().OnPrepared += [&] { ++prepared; };
  video->player().Open(Clip("pattern.mp4"));
  video->player().Play();
  for (int i = 0; i < 32; ++i) world.Step(kStep);
  EXPECT_EQ(prepared, 1);
  EXPECT_EQ(video->player().presentedFrames(), 6);
}

// Every clip the local content server serves for the promoted apps plays to its end: a moving
// picture, one loop end, no error.
TEST(VideoPlayer, TheServedClipsOfThePromotedAppsPlayToTheirEnd) {
  const std::string served = TP_SERVED_MEDIA;
  if (served.empty()) GTEST_SKIP() << "built without the tools";
  int clips = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(served)) {
    if (entry.path().extension() != ".mp4") continue;
    SCOPED_TRACE(entry.path().string());
    ++clips;
    VideoPlayer player;
    Recorder events(player);
    player.Open(entry.path().string());
    player.Play();
    Frame(player);
    ASSERT_TRUE(player.isPrepared());
    const std::vector<engine::Color32> first = player.texture()->GetPixels();
    for (int i = 0; i < 40 && player.isPlaying(); ++i) Frame(player, 0.1);
    MainThreadDispatcher::Instance().Drain();
    EXPECT_TRUE(events.errors.empty()) << events.errors.front();
    EXPECT_EQ(events.loopEnds, 1);
    EXPECT_GE(player.presentedFrames(), 10);
    EXPECT_NE(player.texture()->GetPixels(), first);
  }
  EXPECT_EQ(clips, 2 * 5 * 3 * 2) << "two platforms, five apps, three languages, banner and rewarded";
}

// The engine's run call on the headless backend, in process: the hooks are called in order around a
// world that has its engine services, a script or a driver drives the frames and ends the run, the
// limits stop it, screenshots land where they were asked for, and a bad start fails with a code.
#include "engine/app/AppHost.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <string>
#include <vector>

#include "engine/app/HeadlessBackend.h"
#include "engine/core/BackgroundJobs.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/TouchScreenKeyboard.h"
#include "engine/render/Camera.h"
#include "engine/render/Png.h"
#include "engine/render/Screen.h"
#include "support/LogCapture.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

constexpr int kW = 64, kH = 96;
constexpr const char* kScene = "Empty";

class RunAppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetQuiet(true);
    dir_ = fs::temp_directory_path() / ("tp-runapp-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    settings_.headless = true;
    settings_.dataDir = (dir_ / "data").string();
    settings_.firstScene = kScene;
    settings_.width = kW;
    settings_.height = kH;
    hooks_.onScreen = [this] { calls_.push_back("screen " + std::to_string(Screen::width())); };
    hooks_.setup = [this](World& world) {
      calls_.push_back("setup");
      world.RegisterScene(kScene, [&world] { world.CreateGameObject("camera")->AddComponent<Camera>(); });
      world.AddFrameHook(FramePhase::Update, [this] { ++frames_; });
    };
    hooks_.teardown = [this] { calls_.push_back(World::Exists() ? "teardown" : "teardown without a world"); };
  }
  void TearDown() override {
    fs::remove_all(dir_);
    Log::SetQuiet(false);
  }
  std::string Script(const std::string& text) {
    fs::path p = dir_ / "script.txt";
    std::ofstream(p) << text;
    return p.string();
  }

  fs::path dir_;
  RunSettings settings_;
  RunHooks hooks_;
  std::vector<std::string> calls_;
  int frames_ = 0;
};

TEST_F(RunAppTest, AScriptDrivesTheFramesTakesScreenshotsAndQuits) {
  settings_.scriptPath = Script("wait 3f\nscreenshot first\nwait 2f\nquit\n");
  settings_.screenshotDir = (dir_ / "shots").string();
  ASSERT_EQ(RunApp(settings_, hooks_), 0);
  EXPECT_EQ(calls_, (std::vector<std::string>{"screen 64", "setup", "teardown"}));
  EXPECT_EQ(frames_, 6);  // three frames waited, two more, then the quit's frame
  std::vector<Color32> px;
  int w = 0, h = 0;
  ASSERT_TRUE(Png::ReadFile((dir_ / "shots" / "first.png").string(), px, w, h));
  EXPECT_EQ(w, kW);
  EXPECT_EQ(h, kH);
  EXPECT_TRUE(fs::is_directory(dir_ / "data"));
}

// A script's `type` reaches a keyboard the app opened, frame by frame, as a phone's typing would.
TEST_F(RunAppTest, AScriptTypesIntoTheOpenKeyboard) {
  std::shared_ptr<TouchScreenKeyboard> keyboard;
  auto setup = hooks_.setup;
  hooks_.setup = [&](World& world) {
    setup(world);
    keyboard = TouchScreenKeyboard::Open("1", TouchScreenKeyboardType::NumberPad);
  };
  settings_.screenshotDir = (dir_ / "shots").string();  // a script's default folder is the working one
  settings_.scriptPath = Script("type 2a\nwait 1f\ntype  \xd0\xb4\xd0\xb0 # yes\nwait 1f\nquit\n");
  ASSERT_EQ(RunApp(settings_, hooks_), 0);
  ASSERT_TRUE(keyboard);
  EXPECT_EQ(keyboard->text(), "12a\xd0\xb4\xd0\xb0");
  EXPECT_TRUE(keyboard->active());
}

// With the log's time on, each line carries the game time of the frame it was written in.
TEST_F(RunAppTest, LogTimeStampsLinesWithTheFramesGameTime) {
  settings_.logTime = true;
  settings_.frames = 40;
  auto setup = hooks_.setup;
  hooks_.setup = [&](World& world) {
    setup(world);
    world.AddFrameHook(FramePhase::Update, [this] {
      if (frames_ == 30) Log::Info("thirty frames");
    });
  };
  test_support::LogCapture log;
  ASSERT_EQ(RunApp(settings_, hooks_), 0);
  EXPECT_EQ(log.Count("0.500 thirty frames"), 1) << log.Text();
  log.clear();
  Log::Info("after the run");
  EXPECT_EQ(log.Text(), "after the run\n") << "the run takes its clock away when it ends";
}

TEST_F(RunAppTest, LimitsStopARunWithoutAScript) {
  struct Case {
    std::optional<long> frames;
    std::optional<double> seconds;
    int expected;
  };
  for (const Case& c : {Case{5, std::nullopt, 5}, Case{std::nullopt, 0.5, 30}, Case{40, 0.25, 15}}) {
    frames_ = 0;
    calls_.clear();
    settings_.frames = c.frames;
    settings_.seconds = c.seconds;
    EXPECT_EQ(RunApp(settings_, hooks_), 0);
    EXPECT_EQ(frames_, c.expected) << c.expected;
  }
}

TEST_F(RunAppTest, ADriverEndsTheRunAFewFramesAfterItFinishes) {
  bool screenshots = true;
  const bool defaultFolderBefore = fs::exists(kDefaultScreenshotDir);
  hooks_.driver = [&](RunControl& run) {
    calls_.push_back("driver");
    screenshots = run.takesScreenshots();
    run.world().AddFrameHook(FramePhase::Update, [this, &run] {
      if (frames_ == 10) run.Finished();
    });
  };
  ASSERT_EQ(RunApp(settings_, hooks_), 0);
  EXPECT_EQ(calls_, (std::vector<std::string>{"screen 64", "setup", "driver", "teardown"}));
  EXPECT_FALSE(screenshots) << "no folder was given";
  EXPECT_EQ(fs::exists(kDefaultScreenshotDir), defaultFolderBefore) << "a driver without a folder makes none";
  EXPECT_EQ(frames_, 10 + HeadlessBackend::kFramesAfterScript);
}

TEST_F(RunAppTest, SigintAndSigtermEndTheRunCleanlyWithTheirCodes) {
  for (auto [sig, code] : {std::pair{SIGINT, 130}, std::pair{SIGTERM, 143}}) {
    frames_ = 0;
    calls_.clear();
    settings_.frames = 1000;
    hooks_.driver = [&, sig = sig](RunControl& run) {
      run.world().AddFrameHook(FramePhase::Update, [this, sig] {
        if (frames_ == 5) std::raise(sig);
      });
    };
    EXPECT_EQ(RunApp(settings_, hooks_), code) << sig;
    EXPECT_EQ(frames_, 5) << "the run stops at the next frame";
    EXPECT_EQ(calls_.back(), "teardown");
  }
}

TEST_F(RunAppTest, AMissingScriptOrScreenshotsThatCannotBeWrittenFailTheRun) {
  std::ofstream(dir_ / "a-file") << "not a folder";
  fs::create_directories(dir_ / "blocked" / "first.png" / "inside");
  std::ofstream(dir_ / "blocked" / "first.png" / "inside" / "x") << "x";
  struct Case {
    std::string script, shots, logged;
  };
  const Case cases[] = {
      {(dir_ / "missing.txt").string(), (dir_ / "shots").string(), "cannot read the script"},
      {Script("screenshot first\nquit\n"), (dir_ / "a-file").string(), "screenshot folder"},
      {Script("screenshot first\nquit\n"), (dir_ / "a-file" / "below").string(), "screenshot folder"},
      {Script("screenshot first\nquit\n"), (dir_ / "blocked").string(), "1 of 1 screenshots could not be written"},
  };
  for (const Case& c : cases) {
    settings_.scriptPath = c.script;
    settings_.screenshotDir = c.shots;
    settings_.frames = 100;
    calls_.clear();
    test_support::LogCapture log;
    EXPECT_EQ(RunApp(settings_, hooks_), 1) << c.logged;
    EXPECT_TRUE(log.Contains(c.logged)) << c.logged;
    EXPECT_EQ(calls_.back(), "teardown");
  }
}

TEST_F(RunAppTest, AnUnknownFirstSceneFailsAfterTearingDown) {
  settings_.firstScene = "Nowhere";
  settings_.frames = 1;
  EXPECT_EQ(RunApp(settings_, hooks_), 1);
  EXPECT_EQ(calls_, (std::vector<std::string>{"screen 64", "setup", "teardown"}));
  EXPECT_EQ(frames_, 0);
}

// Work handed off in the run's last frame (a part's save as the child quits) is done before the
// world and its services go: what it writes is there when the run returns.
TEST_F(RunAppTest, AJobStillRunningWhenTheRunQuitsFinishesBeforeTheWorldGoes) {
  struct Probe : Component {
    std::function<void()> onDestroy;
    void OnDestroy() override { onDestroy(); }
  };
  std::promise<void> gate;
  std::shared_future<void> opened = gate.get_future().share();
  std::atomic<bool> written{false};
  bool writtenWhenTheWorldWent = false;
  const fs::path file = dir_ / "data" / "late.bin";
  settings_.frames = 3;
  hooks_.setup = [&](World& world) {
    world.RegisterScene(kScene, [&] {
      world.CreateGameObject("probe")->AddComponent<Probe>()->onDestroy = [&] { writtenWhenTheWorldWent = written; };
    });
    // Handed off in the last frame; a stepped frame waits for jobs, so none comes after it.
    world.AddFrameHook(FramePhase::Update, [&] {
      if (++frames_ != 3) return;
      BackgroundJobs::Current().Run([&, opened] {
        opened.wait();
        std::ofstream(file) << "saved";
        written = true;
      });
    });
  };
  // The worker is held until the run is already ending.
  hooks_.teardown = [&] { gate.set_value(); };
  ASSERT_EQ(RunApp(settings_, hooks_), 0);
  EXPECT_TRUE(writtenWhenTheWorldWent);
  EXPECT_TRUE(fs::exists(file));
}

}  // namespace
}  // namespace engine

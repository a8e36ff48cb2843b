#include <gtest/gtest.h>

#include <future>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/scenes/LevelChanger.h"
#include "app/scenes/ScenePreload.h"
#include "engine/core/BackgroundJobs.h"
#include "engine/core/World.h"
#include "engine/di/Context.h"
#include "support/LogCapture.h"

using namespace engine;

namespace {
// Stands in for an animation: counts the frames it was updated in.
class FrameCounter : public Component {
 public:
  int frames = 0;
  void Update() override { ++frames; }
};

// A world with the five level scenes and a demo scene, an app context holding LevelChanger and,
// optionally, a load screen; events are recorded with the frame they happened in.
class LevelChangerTest : public ::testing::Test {
 protected:
  void Boot(bool withLoadscreen) {
    for (LevelId id : kAllLevels)
      world.RegisterScene(LevelName(id), [] { CreateGameObject("content")->AddComponent<FrameCounter>(); });
    world.RegisterScene("Demo", [] {});
    Prefab screenTemplate;
    if (withLoadscreen) {
      screenTemplate.path = "Test/Loadscreen";
      screenTemplate.builder = [](Transform*) {
        GameObject* root = CreateGameObject("Loadscreen");
        auto* m = root->AddComponent<LoadscreenManager>();
        m->_screen = CreateGameObject("Screen", root->transform());
        m->_screen->AddComponent<FrameCounter>();
        m->_screen->SetActive(false);
        return root;
      };
    }
    di::ContextRunner::Attach([screenTemplate](di::Container& c) {
      LevelChangerInstaller::Install<LoadscreenManager>(c, screenTemplate);
      c.Bind<LevelChanger>().NonLazy().WithId("eager");  // make sure it exists before the first load
    });
    world.LoadScene("Logo");
    Frame();
    changer = &di::ContextRunner::AppContainer()->Resolve<LevelChanger>();
    changer->OnLoadScreenShow.Add([this] { Record("show"); });
    changer->OnStartLoad.Add([this](LevelId l) { Record(std::string("start ") + LevelName(l)); });
    changer->OnEndLoad.Add(
        [this](LevelId l) { Record(std::string("end ") + (l == kNoLevel ? "none" : LevelName(l))); });
    changer->OnLoadScreenHide.Add([this] { Record("hide"); });
  }
  void TearDown() override { di::ContextRunner::Detach(); }
  void Record(const std::string& what) { events.push_back(what + "@" + std::to_string(frame)); }
  void Frame() {
    ++frame;
    world.Step(1.0 / 60);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // Frames the load screen's stand-in animation ran, and the open scene's.
  int ScreenFrames() {
    auto* m = di::ContextRunner::AppContainer()->TryResolve<LoadscreenManager>();
    return m && m->_screen ? m->_screen->GetComponent<FrameCounter>()->frames : 0;
  }
  int SceneFrames() {
    GameObject* content = world.Find("content");
    return content ? content->GetComponent<FrameCounter>()->frames : 0;
  }
  // A decode job for `level` that runs until `gate` opens.
  void PreloadBlockedOn(LevelId level, std::shared_future<void> gate) {
    changer->OnPreload.Add([level, gate](LevelId switching, JobBatch& batch) {
      if (switching == level) batch.Add(BackgroundJobs::Current().Submit([gate] { gate.wait(); }));
    });
  }
  bool ScreenUp() {
    auto* m = di::ContextRunner::AppContainer()->TryResolve<LoadscreenManager>();
    return m && m->IsLoadScreenShowed();
  }

  World world;
  LevelChanger* changer = nullptr;
  std::vector<std::string> events;
  int frame = 0;
};
}  // namespace

TEST_F(LevelChangerTest, SwitchWithLoadScreenRunsShowWaitLoadEndThenHide) {
  Boot(true);
  changer->StartLoadLevel(LevelId::MainMenu, true);  // asked for between frames 1 and 2
  EXPECT_TRUE(ScreenUp());
  Frames(20);
  // 0.1 s is six frames: the load is issued in frame 7 and completes at its end; the hide waits
  // six more frames.
  EXPECT_EQ(events, (std::vector<std::string>{"show@1", "start MainMenu@7", "end MainMenu@7", "hide@13"}));
  EXPECT_FALSE(ScreenUp());
  EXPECT_EQ(changer->PreviousScene, LevelId::Logo);
  EXPECT_EQ(changer->CurrentLevel(), LevelId::MainMenu);
  EXPECT_FALSE(changer->IsLoadingStarted);
}

TEST_F(LevelChangerTest, RequestsWhileSwitchingAreDroppedButOneDuringTheHideIsAccepted) {
  Boot(true);
  changer->StartLoadLevel(LevelId::MainMenu, true);
  changer->StartLoadLevel(LevelId::Coloring, true);  // same frame: dropped
  Frames(3);
  changer->StartLoadLevel(LevelId::Coloring, false);  // during the show wait: dropped
  Frames(4);                                          // the load completed in frame 7
  EXPECT_EQ(world.activeSceneName(), "MainMenu");
  changer->StartLoadLevel(LevelId::SelectCharacter, true);  // during the hide: accepted
  Frames(20);
  EXPECT_EQ(world.activeSceneName(), "SelectCharacter");
  EXPECT_EQ(std::count(events.begin(), events.end(), "show@1"), 1);
  // The pending hide still hides and raises; the new load then finds the screen hidden.
  EXPECT_EQ(events, (std::vector<std::string>{"show@1", "start MainMenu@7", "end MainMenu@7", "show@8", "hide@13",
                                              "start SelectCharacter@14", "end SelectCharacter@14"}));
  EXPECT_FALSE(ScreenUp());
}

TEST_F(LevelChangerTest, WithoutLoadScreenTheSwitchIsImmediateAndHideStillFollows) {
  Boot(false);
  EXPECT_EQ(di::ContextRunner::AppContainer()->TryResolve<LoadscreenManager>(), nullptr);
  changer->StartLoadLevel(LevelId::Coloring, true);
  Frame();
  changer->StartLoadLevel(LevelId::MainMenu, false);
  Frame();
  EXPECT_EQ(events, (std::vector<std::string>{"show@1", "start Coloring@1", "end Coloring@2", "hide@2",
                                              "start MainMenu@2", "end MainMenu@3"}));
}

TEST_F(LevelChangerTest, ReloadAndDemoSceneAndUnknownSceneAreHandled) {
  Boot(false);
  changer->StartLoadLevel(LevelId::Coloring, false);
  Frame();
  changer->StartLoadLevel(changer->CurrentLevel(), false);  // the reload button's request
  Frame();
  EXPECT_EQ(changer->PreviousScene, LevelId::Coloring);
  world.LoadScene("Demo");  // loaded by other means than LevelChanger
  Frame();
  EXPECT_EQ(changer->CurrentLevel(), kNoLevel);
  EXPECT_EQ(events.back(), "end none@" + std::to_string(frame));
}

TEST_F(LevelChangerTest, FirstSceneReportsLoadedOnce) {
  std::vector<std::string> loaded;
  world.OnSceneLoaded.Add([&](const std::string& n) { loaded.push_back(n); });
  Boot(false);
  EXPECT_EQ(loaded, (std::vector<std::string>{"Logo"}));
  EXPECT_FALSE(changer->IsLoadingStarted);
}

// The next level's assets decode on a worker: the switch waits for them behind its load screen,
// which keeps animating meanwhile, and loads the level once they are in.
TEST_F(LevelChangerTest, SwitchWaitsBehindAnAnimatingLoadScreenUntilItsAssetsAreDecoded) {
  Boot(true);
  BackgroundJobs::Current().SetWaitForResults(false);
  std::promise<void> decoded;
  PreloadBlockedOn(LevelId::MainMenu, decoded.get_future().share());
  changer->StartLoadLevel(LevelId::MainMenu, true);
  Frames(30);
  EXPECT_EQ(events, (std::vector<std::string>{"show@1"}));
  EXPECT_TRUE(ScreenUp());
  EXPECT_TRUE(changer->IsPreloading());
  EXPECT_EQ(world.activeSceneName(), "Logo");
  EXPECT_GE(ScreenFrames(), 29) << "the load screen stalled";

  decoded.set_value();
  // Asking waits from here on, so the frame the load falls in does not depend on the worker.
  BackgroundJobs::Current().SetWaitForResults(true);
  Frames(7);
  EXPECT_EQ(events, (std::vector<std::string>{"show@1", "start MainMenu@32", "end MainMenu@32", "hide@38"}));
  EXPECT_FALSE(changer->IsPreloading());
  EXPECT_EQ(changer->CurrentLevel(), LevelId::MainMenu);
}

// Without a load screen the scene being left stays up and running until the assets are in.
TEST_F(LevelChangerTest, SwitchWithoutLoadScreenKeepsTheOldSceneRunningUntilItsAssetsAreDecoded) {
  Boot(false);
  BackgroundJobs::Current().SetWaitForResults(false);
  std::promise<void> decoded;
  PreloadBlockedOn(LevelId::MainMenu, decoded.get_future().share());
  changer->StartLoadLevel(LevelId::MainMenu, false);
  const int before = SceneFrames();
  Frames(10);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(world.activeSceneName(), "Logo");
  EXPECT_EQ(SceneFrames(), before + 10);
  changer->StartLoadLevel(LevelId::SelectCharacter, false);  // dropped: a switch is running

  decoded.set_value();
  BackgroundJobs::Current().SetWaitForResults(true);
  Frame();
  EXPECT_EQ(events, (std::vector<std::string>{"start MainMenu@12", "end MainMenu@12"}));
  EXPECT_FALSE(changer->IsLoadingStarted);
}

// A preloader that fails costs its head start only: the switch goes on and the level loads.
TEST_F(LevelChangerTest, APreloaderThatThrowsIsLoggedAndTheLevelStillLoads) {
  Boot(false);
  ScenePreload::Register(LevelId::MainMenu, [](di::Container&, JobBatch&) { throw std::runtime_error("no list"); });
  test_support::LogCapture log;
  changer->StartLoadLevel(LevelId::MainMenu, false);
  Frame();
  EXPECT_TRUE(log.Contains("a preloader of MainMenu threw: no list")) << log.Text();
  EXPECT_EQ(changer->CurrentLevel(), LevelId::MainMenu);
}

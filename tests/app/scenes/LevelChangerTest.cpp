#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/scenes/LevelChanger.h"
#include "engine/core/World.h"
#include "engine/di/Context.h"

using namespace engine;

namespace {
// A world with the five level scenes and a demo scene, an app context holding LevelChanger and,
// optionally, a load screen; events are recorded with the frame they happened in.
class LevelChangerTest : public ::testing::Test {
 protected:
  void Boot(bool withLoadscreen) {
    for (LevelId id : kAllLevels) world.RegisterScene(LevelName(id), [] { CreateGameObject("content"); });
    world.RegisterScene("Demo", [] {});
    Prefab screenTemplate;
    if (withLoadscreen) {
      screenTemplate.path = "Test/Loadscreen";
      screenTemplate.builder = [](Transform*) {
        GameObject* root = CreateGameObject("Loadscreen");
        auto* m = root->AddComponent<LoadscreenManager>();
        m->_screen = CreateGameObject("Screen", root->transform());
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

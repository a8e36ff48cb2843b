/*
 * Checks who receives a press of the back key, simulated as Escape going down and up. Boot loads a
 * scene whose container is filled by BackButtonInstaller, and PressBack then runs the frames in
 * which the controller acts. The tests steer the outcome through LevelChanger's load screen
 * events, the UIManager input switch and the listener's active flag, and compare the two click
 * counters.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/di/Context.h"
#include "engine/input/Input.h"
#include "engine/uikit/UIManager.h"
#include "ui/back/BackButtonController.h"

using namespace engine;

namespace {
class Listener : public IBackButtonListiner {
 public:
  bool active = false;
  int clicks = 0;
  bool ActivateForBackButton() const override { return active; }
  void BackButtonClick() override { ++clicks; }
};

// A scene with an on-screen back button (counting its clicks) and, optionally, a cross-promotion
// listener; the app context holds LevelChanger and nothing else.
class BackButtonControllerTest : public ::testing::Test {
 protected:
  // The order matters: the app container is attached before the scene loads, and `back` is
  // assigned before the installer that passes it on is even registered. Call it once, first thing
  // in a test; changer is null until it returns.
  void Boot(bool withListener) {
    Input::Install(world);
    UIManager::Install(world);
    di::ContextRunner::Attach([](di::Container& c) { c.Bind<LevelChanger>(); });
    world.RegisterScene("Scene", [this, withListener] {
      GameObject* go = CreateGameObject("back");
      back = go->AddComponent<UIItem>();
      back->OnClick.Add([this] { ++backClicks; });
      auto* ctx = go->AddComponent<di::SceneContext>();
      ctx->installers.push_back([withListener, this](di::Container& c) {
        if (withListener)
          c.BindAs<Listener, IBackButtonListiner>().FromInstance(&listener).WithId(
              BackButtonController::CrosspromoAdViewId);
        BackButtonInstaller::Install(c, back);
      });
    });
    world.LoadScene("Scene");
    world.Step(1.0 / 60);
    changer = &di::ContextRunner::AppContainer()->Resolve<LevelChanger>();
  }
  // The app container is reached through static calls and not owned by the fixture, so it is
  // detached here, while world and listener still exist.
  void TearDown() override { di::ContextRunner::Detach(); }
  void PressBack() {
    Input::Key(KeyCode::Escape, true);
    world.Step(1.0 / 60);
    Input::Key(KeyCode::Escape, false);
    world.Step(1.0 / 60);  // released in this frame: the controller acts
    world.Step(1.0 / 60);
  }
  World world;
  Listener listener;
  UIItem* back = nullptr;
  LevelChanger* changer = nullptr;
  int backClicks = 0;
};
}  // namespace

TEST_F(BackButtonControllerTest, ReleaseClicksTheSceneBackButtonButNotWhileLoadingOrInputIsOff) {
  Boot(false);
  PressBack();
  EXPECT_EQ(backClicks, 1);
  changer->OnLoadScreenShow.Invoke();
  PressBack();
  EXPECT_EQ(backClicks, 1);
  // Loading ends before input goes off, so the next press is stopped by the input switch alone.
  changer->OnLoadScreenHide.Invoke();
  UIManager::SetInputEnabled(false);
  PressBack();
  EXPECT_EQ(backClicks, 1);
  UIManager::SetInputEnabled(true);
  PressBack();
  EXPECT_EQ(backClicks, 2);
}

TEST_F(BackButtonControllerTest, AnActiveCrossPromotionViewTakesThePressEvenWhileLoading) {
  Boot(true);
  listener.active = true;
  changer->OnLoadScreenShow.Invoke();
  PressBack();
  EXPECT_EQ(listener.clicks, 1);
  EXPECT_EQ(backClicks, 0);
  // The listener stays bound but inactive, and must then let the press through to the scene's
  // button.
  listener.active = false;
  changer->OnLoadScreenHide.Invoke();
  PressBack();
  EXPECT_EQ(listener.clicks, 1);
  EXPECT_EQ(backClicks, 1);
}

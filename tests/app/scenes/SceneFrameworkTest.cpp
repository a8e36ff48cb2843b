/*
 * Checks the common parts of a scene: camera lookup and camera tweens, the installer that
 * publishes a scene's controllers, and the rule that a SceneController class has one live
 * instance. Objects are built by hand in a small world and stepped at 60 frames a second, as
 * updates, tweens and destruction need steps to take effect. Results are read from the cameras,
 * the containers and simple counters.
 */
#include <gtest/gtest.h>

#include "app/scenes/SceneCameras.h"
#include "app/scenes/SceneController.h"
#include "app/scenes/TemplateScene.h"
#include "engine/core/World.h"
#include "engine/di/Context.h"

using namespace engine;

namespace {
class Icon : public ICrosspromoIconButton {
 public:
  // Counts calls, so that a repeated check on a later update would be noticed.
  int checks = 0;
  void CheckForShow() override { ++checks; }
};
// A class of its own, so that lookup by own class and lookup by base can be told apart in the
// test.
class UiWithIcon : public BaseSceneUIController {};
class OnlyOne : public SceneController<OnlyOne> {
 public:
  // Static because the second instance is destroyed and its counts must outlive it. They are never
  // reset, so the expected totals hold only while a single test creates this class.
  static inline int created = 0, released = 0;
  void OnCreated() override { ++created; }
  void OnReleaseResource() override { ++released; }
};
}  // namespace

TEST(SceneCameras, LookupByIdAndIndex) {
  World world;
  auto* cams = world.CreateGameObject("cams")->AddComponent<SceneCameras>();
  Camera* main = world.CreateGameObject("main")->AddComponent<Camera>();
  Camera* extra = world.CreateGameObject("extra")->AddComponent<Camera>();
  cams->_mainCamera = BaseSceneCamera(main);
  // Takes the main camera's id on purpose, to show which one wins when both match.
  cams->_additionalCameras.push_back(AdditionalCamera("MainCamera", extra));
  cams->_additionalCameras.push_back(AdditionalCamera("Paint", extra));
  EXPECT_EQ(cams->GetCamera("MainCamera")->Camera(), main);  // the main camera wins over an extra one
  EXPECT_EQ(cams->GetCamera("Paint")->Camera(), extra);
  EXPECT_EQ(cams->GetCamera("paint"), nullptr);  // ordinal comparison
  // Two cameras were added, so 1 is the last valid index; 2 and -1 must give null.
  EXPECT_EQ(cams->GetAdditionalCamera(2), nullptr);
  EXPECT_EQ(cams->GetAdditionalCamera(-1), nullptr);
  cams->_additionalCameras.clear();
  EXPECT_EQ(cams->GetAdditionalCamera(0), nullptr);
}

TEST(SceneInstaller, PublishesControllersUnderBaseAndOwnClassAndShowsIconOnFirstUpdate) {
  World world;
  Icon icon;
  di::ContextRunner::Attach([](di::Container& c) { c.Bind<LevelChanger>(); });
  world.RegisterScene("Scene", [&icon] {
    GameObject* go = CreateGameObject("root");
    auto* controller = go->AddComponent<TemplateSceneController>();
    auto* ui = go->AddComponent<UiWithIcon>();
    ui->_crosspromoIcon = &icon;
    auto* cameras = go->AddComponent<SceneCameras>();
    go->AddComponent<di::SceneContext>()->installers.push_back(
        [cameras, controller, ui](di::Container& c) { TemplateSceneInstaller::Install(c, cameras, controller, ui); });
  });
  world.LoadScene("Scene");
  // The load completes at the end of the first step, so the scene gets its first update in the
  // second.
  world.Step(1.0 / 60);
  world.Step(1.0 / 60);
  di::Container* c = di::ContextRunner::SceneContainer();
  ASSERT_NE(c, nullptr);
  // Both sides are cast to the base before comparing, so this tests for one shared object and not
  // merely for two that exist.
  EXPECT_EQ(static_cast<AbstractSceneController*>(&c->Resolve<TemplateSceneController>()),
            &c->Resolve<AbstractSceneController>());
  EXPECT_EQ(static_cast<AbstractSceneUiController*>(&c->Resolve<UiWithIcon>()),
            &c->Resolve<AbstractSceneUiController>());
  EXPECT_EQ(icon.checks, 1);
  // The runner is shared state outside this world, so leaving it attached would carry this
  // container into the next test.
  di::ContextRunner::Detach();
}

TEST(SceneController, SecondInstanceDestroysItselfAndReleaseRunsOnce) {
  World world;
  auto* first = world.CreateGameObject("a")->AddComponent<OnlyOne>();
  world.CreateGameObject("b")->AddComponent<OnlyOne>();
  world.Step(1.0 / 60);
  EXPECT_EQ(OnlyOne::Instance(), first);
  // The later instance gives way and the first keeps its place.
  EXPECT_EQ(world.Find("b"), nullptr);
  world.Destroy(first->gameObject());
  world.Step(1.0 / 60);
  EXPECT_EQ(OnlyOne::Instance(), nullptr);
  // Two components were added, yet only the first may report creation and release; the rejected
  // one must do neither.
  EXPECT_EQ(OnlyOne::created, 1);
  EXPECT_EQ(OnlyOne::released, 1);
}

TEST(SceneCameras, ZoomAndMoveTweensReachTheirTargetsAndDieWithTheCamera) {
  World world;
  auto* cams = world.CreateGameObject("cams")->AddComponent<SceneCameras>();
  Camera* main = world.CreateGameObject("main")->AddComponent<Camera>();
  cams->_mainCamera = BaseSceneCamera(main);
  cams->ZoomCamera(cams->MainCamera(), 2.5f, 0.5f);
  cams->MoveCamera(cams->MainCamera(), 1, -2, 0.25f);
  // 40 steps are about 0.67 s, longer than both the 0.5 s zoom and the 0.25 s move, so the values
  // compared below are final.
  for (int i = 0; i < 40; ++i) world.Step(1.0 / 60);
  EXPECT_FLOAT_EQ(main->zoomFactor, 2.5f);
  EXPECT_EQ(main->transform()->localPosition(), Vec3(1, -2, 0));
  // A one second zoom is stopped after a single step, so it still has most of its way to go when
  // its camera is destroyed.
  cams->ZoomCamera(cams->MainCamera(), 1, 1);
  world.Step(1.0 / 60);
  world.Destroy(main->gameObject());
  for (int i = 0; i < 5; ++i) world.Step(1.0 / 60);  // nothing touches the destroyed camera
  // A scene camera without a Camera behind it must yield an inactive tween.
  BaseSceneCamera none;
  EXPECT_FALSE(cams->ZoomCamera(&none, 2, 1).IsActive());
}

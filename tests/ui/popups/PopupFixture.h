// A world running the real popup layer: app context with the level changer, the sound services
// and the popup manager from its template; scenes that carry a popup factory; events recorded.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "app/input/InputBlockManager.h"
#include "app/scenes/LevelChanger.h"
#include "app/sound/SoundInstaller.h"
#include "app/sound/SoundManager.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/di/Context.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/uikit/UIManager.h"
#include "support/LogCapture.h"
#include "ui/popups/CommonPopupInstaller.h"
#include "ui/popups/PopupManager.h"
#include "ui/popups/PopupTemplates.h"

class PopupFixture : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60;

  void SetUp() override {
    engine::Screen::SetSize(270, 480);
    engine::Input::Install(world);
    engine::UIManager::Install(world);
    // The sink is static state, so TearDown clears it; otherwise it would carry over into the next
    // test.
    InputBlockManager::SetToolkitFlagSink([](bool on) { engine::UIManager::SetInputEnabled(on); });
    // Every level gets the same minimal scene: one root whose context installs the popup factory.
    // Loading any level therefore leaves the manager able to build popups.
    for (LevelId id : kAllLevels)
      world.RegisterScene(LevelName(id), [] {
        engine::GameObject* root = engine::CreateGameObject("Scene");
        root->AddComponent<engine::di::SceneContext>()->installers.push_back(CommonPopupInstaller::Install);
      });
    engine::Prefab layer = PopupTemplates::PopupsCameraPrefab();
    // The prefab is captured by value, so the binding does not depend on the local variable. The
    // suite's own services are bound last, after the layer and the sounds.
    engine::di::ContextRunner::Attach([this, layer](engine::di::Container& c) {
      LevelChangerInstaller::Install<LoadscreenManager>(c, {});
      c.Bind<PopupManager>().FromComponentInNewPrefab(layer).NonLazy();
      SoundInstaller::Install(c);
      InstallAppServices(c);
    });
    world.LoadScene(LevelName(LevelId::MainMenu));
    Frames(2);
    // The services are resolved only after the first scene has loaded and run two frames.
    engine::di::Container* app = engine::di::ContextRunner::AppContainer();
    manager = &app->Resolve<PopupManager>();
    levelChanger = &app->Resolve<LevelChanger>();
    sounds = &app->Resolve<SoundManager>();
    camera = manager->GetPopupCamera();
    // The listeners are added at the end of the set-up, so the lists start with what the test
    // itself causes.
    manager->OnPopupShow.Add([this](PopupId id) { Record("show " + PopupIdName(id)); });
    manager->OnPopupHide.Add([this](PopupId id) { Record("hide " + PopupIdName(id)); });
    manager->OnPopupClose.Add([this](PopupId id) { Record("close " + PopupIdName(id)); });
    sounds->OnChangeSoundVolume.Add([this](Common::Sounds::SoundKeyType type, std::string key, float volume,
                                           float time) { volumeChanges.emplace_back(type, key, volume, time); });
  }
  void TearDown() override {
    engine::di::ContextRunner::Detach();
    InputBlockManager::SetToolkitFlagSink(nullptr);
  }

  // App services a suite's popups need besides the layer and the sounds.
  virtual void InstallAppServices(engine::di::Container&) {}

  void Record(const std::string& what) { events.push_back(what); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step(kFrame);
  }
  // Rounds up to whole frames, so 0.12 s becomes 8 steps. The small subtraction keeps
  // floating-point error from turning an exact 18 frames into 19.
  void Seconds(double s) { Frames(static_cast<int>(std::ceil(s / kFrame - 1e-6))); }

  // Null when the stack is empty, so a test asserts the result or knows that a popup is open.
  AbstractPopupScreen* Top() const {
    auto stack = manager->Stack();
    return stack.empty() ? nullptr : stack.back();
  }
  float DimAlpha() const { return camera->dummySprite->Color().a; }

  engine::World world;
  PopupManager* manager = nullptr;
  LevelChanger* levelChanger = nullptr;
  SoundManager* sounds = nullptr;
  PopupCamera* camera = nullptr;
  std::vector<std::string> events;
  // Being a member, the capture already runs during SetUp, so tests look at the last warning and
  // not at the number of warnings.
  test_support::LogCapture warnings{engine::LogLevel::Warning};
  // Each entry holds the key type, the key, the target volume and the fade time.
  std::vector<std::tuple<Common::Sounds::SoundKeyType, std::string, float, float>> volumeChanges;
};

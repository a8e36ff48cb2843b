// The real MainMenu and SelectCharacter scenes over the game's content, with stand-ins for the
// other scenes: an app context with the level changer (no load screen), the popup layer, the
// sound services with a recorder of the voices asked for, the session and a system-dialog service
// that keeps what it is asked to show. Records when switches are requested and started.
// The clock steps at 1/60 s.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "app/dialogs/ISystemDialogService.h"
#include "app/input/InputBlockManager.h"
#include "app/scenes/LevelChanger.h"
#include "app/session/SessionService.h"
#include "app/sound/SoundItemPoolObject.h"
#include "app/sound/SoundManager.h"
#include "app/sound/SoundSavedSettings.h"
#include "app/sound/VoiceManager.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/core/World.h"
#include "engine/di/Context.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/uikit/UIManager.h"
#include "game/content/ContentCatalog.h"
#include "game/scenes/MainMenuScene.h"
#include "game/scenes/SelectCharacterScene.h"
#include "tests/app/files/AppStorageFixture.h"
#include "ui/popups/CommonPopupInstaller.h"
#include "ui/popups/PopupManager.h"
#include "ui/popups/PopupTemplates.h"

namespace menu_test {

inline constexpr double kFrame = 1.0 / 60;

// A single list for the whole program, because the recorder is created by the container and tests
// hold no pointer to it. SetUp empties it, so voices do not carry over from one test to the next.
inline std::vector<std::string>& VoiceLog() {
  static std::vector<std::string> log;
  return log;
}

// Notes the key and then passes the call on, so the sound code still does its normal work and the
// callback is still handed over.
class RecordingSoundManager : public SoundManager {
 public:
  void PlayVoice(const std::string& key, const std::string& tag, std::function<void()> callback) override {
    VoiceLog().push_back(key);
    SoundManager::PlayVoice(key, tag, std::move(callback));
  }
};

// Keeps dialogs in the order they came and answers none of them, so a test can count what the
// player would have been asked.
class KeptDialogs : public Common::Dialogs::ISystemDialogService {
 public:
  void Show(Common::Dialogs::MobileSystemDialog dialog) override { shown.push_back(std::move(dialog)); }
  std::vector<Common::Dialogs::MobileSystemDialog> shown;
};

struct Switch {
  int frame;
  LevelId level;
};

// SetUp registers the scenes, attaches the app bindings and loads a first scene, in that order;
// tests then call Open and step frames. TearDown undoes this from the scene down to the app
// container.
class MenuSceneFixture : public app_test::AppStorageFixture {
 protected:
  void SetUp() override {
    AppStorageFixture::SetUp();
    VoiceLog().clear();
    engine::Screen::SetSize(360, 640);
    engine::Input::Install(world);
    engine::UIManager::Install(world);
    // The dispatcher is shared by the whole process, so work queued by an earlier test is dropped
    // before it can run in this one.
    engine::MainThreadDispatcher::Instance().Clear();
    InputBlockManager::SetToolkitFlagSink([](bool on) { engine::UIManager::SetInputEnabled(on); });
    InputBlockManager::ResetForTests();
    game::RegisterMainMenuScene();
    game::RegisterSelectCharacterScene();
    // Runs after the two real scenes are registered, so HasScene skips those. Every other level
    // gets a bare root with a scene context and the popup installer, enough for a switch to it to
    // succeed.
    for (LevelId id : kAllLevels)
      if (!world.HasScene(LevelName(id)))
        world.RegisterScene(LevelName(id), [] {
          engine::GameObject* root = engine::CreateGameObject("Scene");
          root->AddComponent<engine::di::SceneContext>()->installers.push_back(CommonPopupInstaller::Install);
        });
    engine::Prefab layer = PopupTemplates::PopupsCameraPrefab();
    // A pointer to the fixture's own member, bound as an instance. It outlives its use because
    // TearDown detaches the app context while the fixture still exists.
    KeptDialogs* kept = &dialogs;
    // Must come before the first LoadScene: the container read further down is the one these
    // bindings fill.
    engine::di::ContextRunner::Attach([layer, kept](engine::di::Container& c) {
      LevelChangerInstaller::Install<LoadscreenManager>(c, {});
      c.Bind<PopupManager>().FromComponentInNewPrefab(layer).NonLazy();
      SoundItemPoolObject::RegisterTemplate();
      c.BindInterfacesAndSelfTo<Common::Sounds::SoundSavedSettings>();
      // Bound under the base type, so code that asks for a SoundManager gets the recorder.
      c.BindAs<RecordingSoundManager, SoundManager>().FromNewComponentOnNewGameObject("SoundManager");
      c.BindInterfacesAndSelfTo<Common::Sounds::VoiceManager>();
      c.BindAs<SessionService, SessionService, engine::di::IInitializable>().FromNew([] { return false; });
      c.BindAs<KeptDialogs, Common::Dialogs::ISystemDialogService>().FromInstance(kept);
    });
    world.LoadScene(LevelName(LevelId::Logo));
    Frames(2);
    // These pointers are borrowed from the app container and are good until Detach in TearDown.
    app = engine::di::ContextRunner::AppContainer();
    levels = &app->Resolve<LevelChanger>();
    popups = &app->Resolve<PopupManager>();
    session = &app->Resolve<SessionService>();
    // Both handlers stamp the current frame, which lets tests measure the time between a press and
    // the switch it causes.
    levels->OnLoadScreenShow.Add([this] { requests.push_back(frame); });
    levels->OnStartLoad.Add([this](LevelId id) { starts.push_back({frame, id}); });
  }
  void TearDown() override {
    // An empty scene replaces the open one first, so that its objects go while the app services
    // they may use are still there. The context is detached after that.
    world.RegisterScene("Empty", [] {});
    world.LoadScene("Empty");
    Frames(2);
    engine::di::ContextRunner::Detach();
    engine::MainThreadDispatcher::Instance().Clear();
    InputBlockManager::ResetForTests();
    AppStorageFixture::TearDown();
  }

  // Opens `level` the way a switch does; its objects have started when this returns. The frame
  // count starts again; the voices asked for meanwhile are kept.
  void Open(LevelId level) {
    levels->StartLoadLevel(level, false);
    Frames(3);
    // Opening a level is itself a switch and is recorded like one. Clearing here leaves just the
    // switches the test causes.
    requests.clear();
    starts.clear();
    frame = 0;
  }

  void Frame() {
    // Counted before the step, so a handler that runs inside it records that step's own number;
    // the first step after Open is frame 1.
    ++frame;
    world.Step(kFrame);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // Rounded, not cut off, so a product a hair under a whole number keeps its last frame: 6.9 s
  // gives 414 frames.
  void Seconds(double s) { Frames(static_cast<int>(std::lround(s * 60))); }
  static int FramesOf(double seconds) { return static_cast<int>(std::lround(seconds * 60)); }

  // Takes two frames, press and release. The point is worked out once, so the release lands where
  // the press did even if the target moves in between.
  void Tap(engine::Transform* t) {
    const engine::Vec2 at = engine::Camera::Main()->WorldToScreenPoint(t->position()).xy();
    engine::Input::PointerDown(0, at);
    Frame();
    engine::Input::PointerUp(0, at);
    Frame();
  }
  void PressBack() {
    // The back key reaches the game as Escape. Press and release get a frame each, so the key does
    // not stay down for the next step.
    engine::Input::Key(engine::KeyCode::Escape, true);
    Frame();
    engine::Input::Key(engine::KeyCode::Escape, false);
    Frame();
  }
  // Leaves the frame numbers out, so a test can compare the whole list of levels in one go.
  std::vector<LevelId> Started() const {
    std::vector<LevelId> out;
    for (const Switch& s : starts) out.push_back(s.level);
    return out;
  }
  // Null when the world has no such component. With several it returns the first one listed, so it
  // suits types a scene holds once.
  template <typename T>
  T* Find() const {
    auto all = engine::World::Get().FindObjectsOfType<T>();
    return all.empty() ? nullptr : all.front();
  }

  engine::World world;
  KeptDialogs dialogs;
  engine::di::Container* app = nullptr;
  LevelChanger* levels = nullptr;
  PopupManager* popups = nullptr;
  SessionService* session = nullptr;
  int frame = 0;
  std::vector<int> requests;   // frames of the load-screen switches asked for
  std::vector<Switch> starts;  // frames the scene loads started
};

}  // namespace menu_test

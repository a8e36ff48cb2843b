// The real CharacterInteraction scene over the game's own content: an app context with the level
// changer (no load screen), the popup layer, the sound services with a recorder of what is asked
// for, the session, the saves and the prefabs container of the built-in templates.
// The clock steps at 1/60 s.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/files/SavesService.h"
#include "app/input/InputBlockManager.h"
#include "app/prefabs/PrefabsContainer.h"
#include "app/scenes/LevelChanger.h"
#include "app/session/SessionService.h"
#include "app/sound/SoundItemPoolObject.h"
#include "app/sound/SoundManager.h"
#include "app/sound/SoundSavedSettings.h"
#include "app/sound/VoiceManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/core/World.h"
#include "engine/di/Context.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/uikit/UIManager.h"
#include "game/content/ContentTemplates.h"
#include "game/interaction/CharacterInteractionCharacter.h"
#include "game/interaction/CharacterInteractionDragAndDrop.h"
#include "game/interaction/CharacterInteractionScene.h"
#include "game/interaction/CharacterInteractionSceneController.h"
#include "game/interaction/CharacterInteractionSceneLauchAnimationButton.h"
#include "game/interaction/CharacterInteractionTarget.h"
#include "game/scenes/CharacterInteractionScene.h"
#include "tests/app/files/AppStorageFixture.h"
#include "ui/popups/CommonPopupInstaller.h"
#include "ui/popups/PopupManager.h"
#include "ui/popups/PopupTemplates.h"

namespace interaction_test {

using engine::GameObject;
using engine::Vec3;
using Type = CharacterInteractionAnimationType;

inline constexpr double kFrame = 1.0 / 60;

struct Played {
  int frame;
  std::string what;
};
// A function-local static, so the recorder, which the container creates, and the fixture reach the
// same list without being handed one another. It outlives a test, which is why SetUp clears it.
inline std::vector<Played>& PlayLog() {
  static std::vector<Played> log;
  return log;
}
// Number of the step being run, counted from the last SetUp or Open; it stamps the entries of the
// log.
inline int& FrameNow() {
  static int frame = 0;
  return frame;
}

// Stands in for the sound manager: notes each sfx or voice request, then passes it on to the base
// class. Logging comes first, so an entry tells that a sound was asked for, not that it was heard.
class RecordingSoundManager : public SoundManager {
 public:
  void PlaySfx(const std::string& key, const std::string& tag, std::function<void()> callback, bool isLoop,
               bool keep) override {
    PlayLog().push_back({FrameNow(), "sfx " + key});
    SoundManager::PlaySfx(key, tag, std::move(callback), isLoop, keep);
  }
  void PlayVoice(const std::string& key, const std::string& tag, std::function<void()> callback) override {
    PlayLog().push_back({FrameNow(), "voice " + key});
    SoundManager::PlayVoice(key, tag, std::move(callback));
  }
};

class InteractionSceneFixture : public app_test::AppStorageFixture {
 protected:
  // Order matters: the scenes are registered and the app bindings attached before the main menu is
  // loaded, and the services are resolved only after two frames have run.
  void SetUp() override {
    AppStorageFixture::SetUp();
    PlayLog().clear();
    FrameNow() = 0;
    engine::Screen::SetSize(360, 640);
    engine::Input::Install(world);
    engine::UIManager::Install(world);
    engine::MainThreadDispatcher::Instance().Clear();
    InputBlockManager::SetToolkitFlagSink([](bool on) { engine::UIManager::SetInputEnabled(on); });
    game::content::RegisterContentTemplates();
    game::RegisterCharacterInteractionScene();
    // Every other level becomes a bare scene with just a context and the popup installer, so a
    // test can leave for any level without building its real content.
    for (LevelId id : kAllLevels)
      if (id != LevelId::CharacterInteraction)
        world.RegisterScene(LevelName(id), [] {
          GameObject* root = engine::CreateGameObject("Scene");
          root->AddComponent<engine::di::SceneContext>()->installers.push_back(CommonPopupInstaller::Install);
        });
    prefabs = Common::PrefabsContainer::Load();
    // The container is bound by address, so the bindings refer to the fixture's own member; it has
    // to stay in place until TearDown detaches the context.
    Common::PrefabsContainer* container = &prefabs;
    engine::Prefab layer = PopupTemplates::PopupsCameraPrefab();
    engine::di::ContextRunner::Attach([container, layer](engine::di::Container& c) {
      LevelChangerInstaller::Install<LoadscreenManager>(c, {});
      c.Bind<PopupManager>().FromComponentInNewPrefab(layer).NonLazy();
      SoundItemPoolObject::RegisterTemplate();
      c.BindInterfacesAndSelfTo<Common::Sounds::SoundSavedSettings>();
      // Bound under the base type as well, so code that asks for a SoundManager gets the recorder.
      c.BindAs<RecordingSoundManager, SoundManager>().FromNewComponentOnNewGameObject("SoundManager");
      c.BindInterfacesAndSelfTo<Common::Sounds::VoiceManager>();
      c.BindAs<SessionService, SessionService, engine::di::IInitializable>().FromNew([] { return false; });
      c.BindAs<Common::Architecture::SavesService, Common::Architecture::SavesService, engine::di::IInitializable>()
          .FromNew([](const std::string&) {});
      c.Bind<Common::PrefabsContainer>().FromInstance(container);
    });
    world.LoadScene(LevelName(LevelId::MainMenu));
    Frames(2);
    app = engine::di::ContextRunner::AppContainer();
    levels = &app->Resolve<LevelChanger>();
    popups = &app->Resolve<PopupManager>();
    session = &app->Resolve<SessionService>();
    saves = &app->Resolve<Common::Architecture::SavesService>();
    // Subscribed only after the main menu was loaded directly through the world, so the list
    // starts with the levels a test goes to itself.
    levels->OnEndLoad.Add([this](LevelId id) { loaded.push_back(id); });
  }
  void TearDown() override {
    if (HasFailure())
      for (const std::string& line : problems_) std::printf("log: %s\n", line.c_str());
    // The scene's objects are replaced by an empty scene while the app container is still
    // attached; only then is the container let go, and the base storage last.
    world.RegisterScene("Empty", [] {});
    world.LoadScene("Empty");
    Frames(2);
    engine::di::ContextRunner::Detach();
    engine::MainThreadDispatcher::Instance().Clear();
    AppStorageFixture::TearDown();
  }

  // Opens the scene for the character and item; returns when its objects have had their first
  // update.
  void Open(CharacterID who, ItemId what) {
    // The choice goes into the session before the load starts, so it is already there when the
    // scene is built.
    session->Data().DrawMode = DrawMode::Item;
    session->Data().CharacterId = who;
    session->Data().ItemId = what;
    // Emptied before the load, so sounds asked for during the opening are counted too: the three
    // frames below are numbered 1 to 3.
    PlayLog().clear();
    FrameNow() = 0;
    levels->StartLoadLevel(LevelId::CharacterInteraction, false);
    Frames(3);
    controller = world.FindObjectOfType<CharacterInteractionSceneController>();
    ASSERT_NE(controller, nullptr);
    scene = controller->CurrentScene();
    character = controller->Character();
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(character, nullptr);
    button = scene->_animationButton;
    ASSERT_NE(button, nullptr);
    drag = character->gameObject()->GetComponent<CharacterInteractionDragAndDrop>();
    ASSERT_NE(drag, nullptr);
  }

  void Frame() {
    // Raised before the step, so whatever the step plays carries this frame's number.
    ++FrameNow();
    world.Step(kFrame);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // Rounds to the nearest frame, so a product a hair under a whole number loses none: 3.75 s gives
  // 225 frames, 0.3 s gives 18.
  void Seconds(double s) { Frames(static_cast<int>(std::lround(s * 60))); }
  // Steps first and asks afterwards, so a condition that already holds still costs one frame and
  // returns 1. Returns -1 when the limit runs out, hence callers check for a result above 0. The
  // default limit is 20 s.
  int FramesUntil(const std::function<bool()>& done, int limit = 1200) {
    for (int i = 1; i <= limit; ++i) {
      Frame();
      if (done()) return i;
    }
    return -1;
  }
  // Frames until the character's current animation has finished.
  int UntilIdle(int limit = 900) {
    return FramesUntil([&] { return !character->IsAnimating(); }, limit);
  }
  // Compares the whole entry, prefix included, as in "voice " followed by the key.
  int Count(const std::string& what) const {
    int n = 0;
    for (const Played& p : PlayLog()) n += p.what == what;
    return n;
  }
  bool InScene(LevelId id) const { return !loaded.empty() && loaded.back() == id; }

  // Null when no target has exactly this name.
  CharacterInteractionTarget* Target(const std::string& name) const {
    for (auto* t : scene->gameObject()->GetComponentsInChildren<CharacterInteractionTarget>())
      if (t->gameObject()->name() == name) return t;
    return nullptr;
  }
  engine::Vec2 ScreenOf(Vec3 world) const { return engine::Camera::Main()->WorldToScreenPoint(world).xy(); }
  // Presses the character where it stands, moves it over `to` in a few frames and lets go there.
  void DragCharacterTo(Vec3 to) {
    // Taken once, before the press: the path is measured from this fixed start, not from the
    // character, which may move along with the pointer.
    const Vec3 from = character->transform()->position();
    engine::Input::PointerDown(0, ScreenOf(from));
    Frame();
    // Ten even moves, one per frame: the third is at 0.3 of the way, the tenth exactly on `to`.
    for (int i = 1; i <= 10; ++i) {
      engine::Input::PointerMove(0, ScreenOf(from + (to - from) * (static_cast<float>(i) / 10)));
      Frame();
    }
    engine::Input::PointerUp(0, ScreenOf(to));
    // Lets the release be handled, so the caller can check the result of the drop at once.
    Frame();
  }

  engine::World world;
  Common::PrefabsContainer prefabs;
  engine::di::Container* app = nullptr;
  LevelChanger* levels = nullptr;
  PopupManager* popups = nullptr;
  SessionService* session = nullptr;
  Common::Architecture::SavesService* saves = nullptr;
  std::vector<LevelId> loaded;

  // Found anew by each Open and owned by the scene, so they hold only until another scene is
  // loaded.
  CharacterInteractionSceneController* controller = nullptr;
  CharacterInteractionScene* scene = nullptr;
  CharacterInteractionCharacter* character = nullptr;
  CharacterInteractionSceneLauchAnimationButton* button = nullptr;
  CharacterInteractionDragAndDrop* drag = nullptr;
};

}  // namespace interaction_test

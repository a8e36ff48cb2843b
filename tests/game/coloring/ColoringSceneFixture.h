// The real Coloring scene over small hand-built templates (or the game's own content): an app
// context with the level changer (no load screen), the popup layer, the sound services with a
// recorder of what is played, the session and a prefabs container pointing at test templates of
// a character, an item and a hub.
// The clock steps at 1/60 s; parts are finished by hand.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/input/InputBlockManager.h"
#include "app/prefabs/PrefabsContainer.h"
#include "app/scenes/LevelChanger.h"
#include "app/session/SessionService.h"
#include "app/sound/RightWrongVoices.h"
#include "app/sound/SoundItemPoolObject.h"
#include "app/sound/SoundManager.h"
#include "app/sound/SoundSavedSettings.h"
#include "app/sound/VoiceManager.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/core/Prefabs.h"
#include "engine/core/World.h"
#include "engine/di/Context.h"
#include "engine/input/Input.h"
#include "engine/paint/PixelBuffer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/uikit/UIItem.h"
#include "engine/uikit/UIManager.h"
#include "game/coloring/ColoringHubItemButton.h"
#include "game/coloring/ColoringHubMissButton.h"
#include "game/coloring/ColoringItem.h"
#include "game/coloring/ColoringSceneController.h"
#include "game/coloring/ColoringSelectColorButton.h"
#include "game/content/ContentTemplates.h"
#include "game/painting/PaintingCameraController.h"
#include "game/painting/PaintingQuad.h"
#include "game/painting/PaintingShapeController.h"
#include "game/scenes/ColoringScene.h"
#include "tests/app/files/AppStorageFixture.h"
#include "ui/popups/CommonPopupInstaller.h"
#include "ui/popups/PopupManager.h"
#include "ui/popups/PopupTemplates.h"

namespace coloring_test {

using engine::GameObject;
using engine::Vec3;
using GameMechanicsStorage::NewShapeColoring::PaintingQuad;
using GameMechanicsStorage::NewShapeColoring::PaintingShapeController;

// Seconds() converts with a literal 60, and the frame counts in the tests assume the same rate, so
// this step cannot change alone.
inline constexpr double kFrame = 1.0 / 60;
// The three paths tie two places together: RegisterTemplates registers the templates under them,
// and PrefabsJson names them as `_loadPath`, which is how the container reaches the hand-built
// objects.
inline constexpr const char* kCharacterPath = "Test/Coloring/Character";
inline constexpr const char* kItemPath = "Test/Coloring/Item";
inline constexpr const char* kHubPath = "Test/Coloring/Hub";
// Name voices: keys of the real catalogue, so the voice queue plays them.
inline constexpr const char* kCharacterName = "v_SelectCharacter.Start_1";
inline constexpr const char* kItemName = "v_SelectCharacter.Start_2";

// What was played, with the frame it was asked for.
struct Played {
  // The value of FrameNow() at the request. Frame() raises the counter before it steps the world,
  // so a sound asked for during the first step after a reset carries 1.
  int frame;
  std::string what;
};
// A static inside an inline function gives one log for the whole test program, which outlives each
// fixture; SetUp and OpenWith therefore clear it.
inline std::vector<Played>& PlayLog() {
  static std::vector<Played> log;
  return log;
}
// Global because the recorder is created by the container and holds no pointer to the fixture; the
// reference lets the fixture both reset and advance the count.
inline int& FrameNow() {
  static int frame = 0;
  return frame;
}

// Logs each request and passes it on to the real manager, so completion callbacks and the timing
// that hangs on them stay as they are. The log tells what was asked for, not whether it was heard
// to the end.
class RecordingSoundManager : public SoundManager {
 public:
  void PlaySfx(const std::string& key, const std::string& tag, std::function<void()> callback, bool isLoop,
               bool keep) override {
    // Logged before the base call, so a further request made from inside that call lands after
    // this one. The "sfx " prefix is part of the text that Count and FrameOf compare.
    PlayLog().push_back({FrameNow(), "sfx " + key});
    SoundManager::PlaySfx(key, tag, std::move(callback), isLoop, keep);
  }
  void PlayVoice(const std::string& key, const std::string& tag, std::function<void()> callback) override {
    PlayLog().push_back({FrameNow(), "voice " + key});
    SoundManager::PlayVoice(key, tag, std::move(callback));
  }
};

// The layout of a test template: how many parts the character and its item have, which part does a
// trick, and the character's animator and brush scales.
struct TemplateLayout {
  int characterParts = 3;
  int itemParts = 1;
  int trickPart = -1;              // index of a character part with a trick, -1 for none
  std::string controllerJson;      // the character's animator controller; empty: no animator
  std::vector<float> brushScales;  // per character part; missing entries are -1
};

// A controller whose Greet, Happy and Trick clips last `seconds` and end in their events.
inline std::string EventController(float seconds) {
  // Prints six decimals, so 0.5 becomes 0.500000, which is still a valid JSON number.
  const std::string s = std::to_string(seconds);
  // Builds one clip whose single event sits exactly at its end. For 0.5 and ShowHub: length
  // 0.500000 with an event at time 0.500000 calling ShowHub.
  auto clip = [&](const char* event) {
    return std::string(R"({"length": )") + s + R"(, "events": [{"time": )" + s + R"(, "function": ")" + event +
           R"("}]})";
  };
  // Each trigger enters its state from any other through anyState, and exitTime 1 returns to Idle
  // when the clip has run out. The events pair up as Greet with StartColoring, Happy with ShowHub
  // and Trick with TrickComplete; Idle has none.
  return R"({"parameters": [{"name": "Greet", "type": "trigger"}, {"name": "Happy", "type": "trigger"},
                             {"name": "Trick", "type": "trigger"}],
             "clips": {"Idle": {"length": 1}, "Greet": )" +
         clip("StartColoring") + R"(, "Happy": )" + clip("ShowHub") + R"(, "Trick": )" + clip("TrickComplete") +
         R"(},
             "layers": [{"name": "Base", "default": "Idle", "states": [
               {"name": "Idle", "clip": "Idle", "loop": true},
               {"name": "Greet", "clip": "Greet", "transitions": [{"to": "Idle", "exitTime": 1}]},
               {"name": "Happy", "clip": "Happy", "transitions": [{"to": "Idle", "exitTime": 1}]},
               {"name": "Trick", "clip": "Trick", "transitions": [{"to": "Idle", "exitTime": 1}]}],
               "anyState": [{"to": "Greet", "conditions": [{"param": "Greet"}]},
                            {"to": "Happy", "conditions": [{"param": "Happy"}]},
                            {"to": "Trick", "conditions": [{"param": "Trick"}]}]}]})";
}

// A test calls Open or OpenContent first, then steps the clock with the frame helpers and reads
// the scene through `controller` and the log. Until then the pointers to services and scene are
// null.
class ColoringSceneFixture : public app_test::AppStorageFixture {
 protected:
  // The log, the frame count, the dispatcher's queue, the input sink and the palette flag are
  // shared by the whole process, so each test has to put them back to a known state.
  void SetUp() override {
    AppStorageFixture::SetUp();
    PlayLog().clear();
    FrameNow() = 0;
    engine::Screen::SetSize(360, 640);
    engine::Input::Install(world);
    engine::UIManager::Install(world);
    engine::MainThreadDispatcher::Instance().Clear();
    // Hands the blocked state on to the UI layer, so blocking input also stops simulated taps. The
    // lambda captures nothing and can stay installed after the fixture is gone.
    InputBlockManager::SetToolkitFlagSink([](bool on) { engine::UIManager::SetInputEnabled(on); });
    // A fresh process: the first selection of the palette is silent.
    ColoringSelectColorButton::FIRST_VOICE_IGNORE = true;
  }
  void TearDown() override {
    if (HasFailure())
      for (const std::string& line : problems_) std::printf("log: %s\n", line.c_str());
    // Scene objects go before the containers whose services they hold, as on a scene change.
    world.RegisterScene("Empty", [] {});
    // Loading an empty scene and stepping past the end of the frame destroys the Coloring objects;
    // only then may Detach take the app container away.
    world.LoadScene("Empty");
    Frames(2);
    engine::di::ContextRunner::Detach();
    engine::MainThreadDispatcher::Instance().Clear();
    AppStorageFixture::TearDown();
  }

  // Registers the templates and scenes, builds the app context and opens Coloring in `mode`.
  void Open(DrawMode mode, TemplateLayout layout = {}) {
    // Must be stored before RegisterTemplates, which copies it into the template builders.
    layout_ = layout;
    RegisterTemplates();
    // The item is passed in Character mode as well, where it merely fills the session field; Item
    // mode needs it to match an entry of PrefabsJson.
    OpenWith(Common::PrefabsContainer::FromJson(PrefabsJson()), mode, CharacterID::Gobbi, ItemId::Item4);
  }
  // The same over the game's own content: the character, or its item in Item mode.
  void OpenContent(DrawMode mode, CharacterID character, ItemId item = ItemId::Item4) {
    game::content::RegisterContentTemplates();
    OpenWith(Common::PrefabsContainer::Load(), mode, character, item);
  }

  // Order matters here: register the scenes, build the app context behind a stub menu, fill in the
  // session, and only then load Coloring, which builds itself from the session's mode, character
  // and item.
  void OpenWith(Common::PrefabsContainer content, DrawMode mode, CharacterID character, ItemId item) {
    game::RegisterColoringScene();
    // Every other level becomes a stub with just a scene context and the popup installer, so the
    // flow can leave for the hub's target scenes without their real content.
    for (LevelId id : kAllLevels)
      if (id != LevelId::Coloring)
        world.RegisterScene(LevelName(id), [] {
          GameObject* root = engine::CreateGameObject("Scene");
          root->AddComponent<engine::di::SceneContext>()->installers.push_back(CommonPopupInstaller::Install);
        });
    // Kept in a member because the container binds it by address; it has to live until the app
    // context is detached.
    prefabs = std::move(content);
    Common::PrefabsContainer* container = &prefabs;
    engine::Prefab layer = PopupTemplates::PopupsCameraPrefab();
    engine::di::ContextRunner::Attach([this, container, layer](engine::di::Container& c) {
      LevelChangerInstaller::Install<LoadscreenManager>(c, {});
      // Runs after the level changer's bindings and before the rest. The check is needed because
      // calling an empty std::function throws.
      if (extraBindings) extraBindings(c);
      c.Bind<PopupManager>().FromComponentInNewPrefab(layer).NonLazy();
      SoundItemPoolObject::RegisterTemplate();
      c.BindInterfacesAndSelfTo<Common::Sounds::SoundSavedSettings>();
      // Bound as SoundManager too, so code that asks for the plain type receives the recorder.
      c.BindAs<RecordingSoundManager, SoundManager>().FromNewComponentOnNewGameObject("SoundManager");
      c.BindInterfacesAndSelfTo<Common::Sounds::VoiceManager>();
      c.BindAs<SessionService, SessionService, engine::di::IInitializable>().FromNew([] { return false; });
      c.Bind<Common::PrefabsContainer>().FromInstance(container);
      c.Bind<RightWrongVoices>();
    });
    // The stub menu comes up first, giving the services a running scene to be resolved in before
    // Coloring is asked for.
    world.LoadScene(LevelName(LevelId::MainMenu));
    Frames(2);
    // Borrowed pointers: the container owns these services, and they are good until TearDown
    // detaches it.
    app = engine::di::ContextRunner::AppContainer();
    levels = &app->Resolve<LevelChanger>();
    popups = &app->Resolve<PopupManager>();
    session = &app->Resolve<SessionService>();
    voices = &app->Resolve<Common::Sounds::VoiceManager>();
    session->Data().DrawMode = mode;
    session->Data().CharacterId = character;
    session->Data().ItemId = item;
    // Subscribed after the menu is up, so the list holds only loads that end from here on and its
    // first entry is Coloring.
    levels->OnEndLoad.Add([this](LevelId id) { loaded.push_back(id); });
    // Drops whatever the menu played and makes frame 0 the moment Coloring is requested.
    PlayLog().clear();
    FrameNow() = 0;
    levels->StartLoadLevel(LevelId::Coloring, false);
    // The load completes at the end of this frame; the controller starts in the next.
    Frames(2);
    FindScene();
  }

  // Resets the pointer first so one from an earlier scene cannot linger. The assertion returns
  // from this helper alone, so after a failure the caller carries on with a null `controller`. The
  // pointer belongs to the scene found here and does not follow a later load.
  void FindScene() {
    controller = nullptr;
    for (auto* c : engine::World::Get().FindObjectsOfType<ColoringSceneController>()) controller = c;
    ASSERT_NE(controller, nullptr);
  }

  // Counting before stepping means that whatever happens during the step is logged under the new
  // number.
  void Frame() {
    ++FrameNow();
    world.Step(kFrame);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // Rounds to the nearest frame, so a product that lands just below a whole number does not lose
  // one: 0.4 s gives 24 frames.
  void Seconds(double s) { Frames(static_cast<int>(std::lround(s * 60))); }

  // An absent controller or item gives an empty list, so tests check the size before indexing.
  std::vector<PaintingShapeController*> Parts() const {
    return controller && controller->Item() ? controller->Item()->Paintings() : std::vector<PaintingShapeController*>{};
  }
  // What the part's idle timeout leaves behind, then its finish: complete a frame later.
  void FinishCurrentPart() {
    PaintingShapeController* part = controller->CurrentPainting();
    ASSERT_NE(part, nullptr);
    // With the threshold at 0 the part needs no strokes to count as filled; this has to be set
    // before the finish is forced.
    part->_winFillingPercent = 0;
    part->ForceFinish();
  }
  // Frames from now until the current part changes to `part` (or -1 after `limit` frames).
  int FramesUntilCurrent(PaintingShapeController* part, int limit = 600) {
    for (int i = 1; i <= limit; ++i) {
      Frame();
      if (controller->CurrentPainting() == part && part->PaintingMesh() &&
          part->PaintingMesh()->sortingOrder == PaintingShapeController::kColoringSortingOrder)
        return i;
    }
    return -1;
  }
  // The condition is tested after each frame and not before the first, so success is 1 or more
  // even if it held already, and callers can test for a result above 0. The default limit of 900
  // frames is 15 s.
  int FramesUntil(const std::function<bool()>& done, int limit = 900) {
    for (int i = 1; i <= limit; ++i) {
      Frame();
      if (done()) return i;
    }
    return -1;
  }
  // Keeps the order of the requests and cuts off the six characters of "voice ", so the results
  // compare directly with catalogue keys.
  std::vector<std::string> Voices() const {
    std::vector<std::string> out;
    for (const Played& p : PlayLog())
      if (p.what.rfind("voice ", 0) == 0) out.push_back(p.what.substr(6));
    return out;
  }
  // Gives the first match only; to look for a later play of the same sound, clear the log first.
  // Callers dereference the result after a wait has shown that the sound is there.
  std::optional<int> FrameOf(const std::string& what) const {
    for (const Played& p : PlayLog())
      if (p.what == what) return p.frame;
    return std::nullopt;
  }
  int Count(const std::string& what) const {
    int n = 0;
    // The comparison adds 1 for a match and 0 otherwise; the text must include the "sfx " or
    // "voice " prefix.
    for (const Played& p : PlayLog()) n += p.what == what;
    return n;
  }
  // Looks at the load that finished last, so it stays false while a level is still loading.
  bool InScene(LevelId id) const { return !loaded.empty() && loaded.back() == id; }
  // Among the cameras that see the object's layer, the one with the greatest depth wins, as it
  // draws on top; on a tie the first found stays. At least one camera must see the layer.
  engine::Vec2 ScreenOf(engine::Transform* t) const {
    engine::Camera* cam = nullptr;
    for (engine::Camera* c : engine::Camera::AllCameras())
      if (c->SeesLayer(t->gameObject()->layer()) && (!cam || c->depth > cam->depth)) cam = c;
    return cam->WorldToScreenPoint(t->position()).xy();
  }
  // Press and release each get a frame of their own, so a tap moves the clock by two. The point is
  // taken once, before the press, so both happen at the same spot even if the object moves.
  void Tap(engine::Transform* t) {
    const engine::Vec2 at = ScreenOf(t);
    engine::Input::PointerDown(0, at);
    Frame();
    engine::Input::PointerUp(0, at);
    Frame();
  }

  // Declared first, so it is destroyed last of these members.
  engine::World world;
  // Bindings a test adds to the app context before it is built.
  std::function<void(engine::di::Container&)> extraBindings;
  Common::PrefabsContainer prefabs;
  // None of the pointers from here to `controller` own anything; OpenWith fills them in.
  engine::di::Container* app = nullptr;
  LevelChanger* levels = nullptr;
  PopupManager* popups = nullptr;
  SessionService* session = nullptr;
  Common::Sounds::VoiceManager* voices = nullptr;
  ColoringSceneController* controller = nullptr;
  std::vector<LevelId> loaded;
  TemplateLayout layout_;

 private:
  static std::string PrefabsJson() {
    nlohmann::json j;
    j["_coloringCharactersPrefab"] = {{{"_character", "Gobbi"}, {"_loadPath", kCharacterPath}}};
    // Item2 is listed because the middle hub button reopens Coloring for it; both items share one
    // template.
    j["_coloringItemsPrefab"] = {{{"_character", "Gobbi"}, {"_item", "Item4"}, {"_loadPath", kItemPath}},
                                 {{"_character", "Gobbi"}, {"_item", "Item2"}, {"_loadPath", kItemPath}}};
    j["_coloringHubsPrefab"] = {{{"_character", "Gobbi"}, {"_loadPath", kHubPath}}};
    return j.dump();
  }

  // Builds a part as the scene expects it: a tagged root with the collider and the shape
  // controller, and a child quad that carries the mask. Each part needs its own save path, or the
  // parts would share one saved picture.
  static PaintingShapeController* AddPart(const std::string& name, engine::Transform* parent, Vec3 local,
                                          const std::string& savePath) {
    constexpr int kMaskSide = 40;  // texels
    constexpr float kSide = 0.4f;  // world units: 100 texels per unit
    GameObject* go = engine::CreateGameObject(name, parent);
    go->SetTag(GameMechanicsStorage::NewShapeColoring::PaintingCameraController::FigureTag);
    go->transform()->SetLocalPosition(local);
    go->AddComponent<engine::BoxCollider>()->size = {kSide, kSide, 0.2f};
    GameObject* quadObj = engine::CreateGameObject("Quad", go->transform());
    // The scale sits on the child, so it does not multiply the collider's size on the root.
    quadObj->transform()->SetLocalScale({kSide, kSide, 1});
    auto* quad = quadObj->AddComponent<PaintingQuad>();
    engine::PixelBuffer mask(kMaskSide, kMaskSide);
    // Opaque everywhere, which makes the whole quad paintable.
    mask.Fill({255, 255, 255, 255});
    quad->material.SetTexture(PaintingShapeController::MASK_TEXTURE_PROPERTY_NAME,
                              std::make_shared<engine::PixelBuffer>(std::move(mask)));
    auto* shape = go->AddComponent<PaintingShapeController>();
    shape->_paintingMesh = quad;
    shape->_savePath = savePath;
    return shape;
  }

  void RegisterTemplates() {
    // The builders capture this copy and not the fixture, since the registry they go into is not
    // owned by it.
    const TemplateLayout layout = layout_;
    engine::Prefabs::Register(kCharacterPath, [layout](engine::Transform* parent) {
      GameObject* root = engine::CreateGameObject("TestCharacter", parent);
      for (int i = 0; i < layout.characterParts; ++i) {
        // Three parts land at x = -0.5, 0 and 0.5; being 0.4 wide, they leave gaps of 0.1.
        auto* part = AddPart("Part" + std::to_string(i), root->transform(), {i * 0.5f - 0.5f, 0, 0},
                             "Paintings/Test/Character/Part" + std::to_string(i) + ".png");
        // An index of -1 matches no part, so none has a trick.
        part->_trickAnimation = i == layout.trickPart;
        if (i < static_cast<int>(layout.brushScales.size()))
          part->_brushScale = layout.brushScales[static_cast<size_t>(i)];
      }
      // Without a controller the root gets no Animator at all, which sends the flow down its timer
      // fallbacks.
      if (!layout.controllerJson.empty()) {
        auto* animator = root->AddComponent<engine::Animator>();
        animator->SetController(
            engine::AnimatorController::FromJson(nlohmann::json::parse(layout.controllerJson), "test controller"));
      }
      // The name is the voice key that is spoken when the scene opens.
      root->AddComponent<ColoringItem>()->_name = kCharacterName;
      return root;
    });
    engine::Prefabs::Register(kItemPath, [layout](engine::Transform* parent) {
      GameObject* root = engine::CreateGameObject("TestItem", parent);
      // Item parts lie on top of each other; the tests tell them apart by their order in the list.
      for (int i = 0; i < layout.itemParts; ++i)
        AddPart("ItemPart" + std::to_string(i), root->transform(), {0, 0, 0},
                "Paintings/Test/Item/Part" + std::to_string(i) + ".png");
      root->AddComponent<ColoringItem>()->_name = kItemName;
      return root;
    });
    engine::Prefabs::Register(kHubPath, [](engine::Transform* parent) {
      GameObject* root = engine::CreateGameObject("TestHub", parent);
      const ItemId items[] = {ItemId::Item1, ItemId::Item2, ItemId::Item3};
      for (int i = 0; i < 3; ++i) {
        GameObject* b = engine::CreateGameObject("Item" + std::to_string(i), root->transform());
        // The buttons sit at x = -2, 0 and 2; with colliders 1.5 wide, a tap at one centre cannot
        // touch its neighbour.
        b->transform()->SetLocalPosition({(i - 1) * 2.0f, 3, 0});
        b->AddComponent<engine::BoxCollider>()->size = {1.5f, 1.5f, 1};
        b->AddComponent<engine::UIItem>();
        b->AddComponent<ColoringHubItemButton>()->_itemId = items[i];
      }
      return root;
    });
  }
};

}  // namespace coloring_test

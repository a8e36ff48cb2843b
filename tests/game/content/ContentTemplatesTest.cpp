// Tests over all the game's content: every template the scenes ask the prefabs container for
// builds cleanly, every animator controller fires the events its scene waits for, and every part
// keeps one save path that the colouring and interaction templates share.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/prefabs/PrefabsContainer.h"
#include "app/scenes/LevelChanger.h"
#include "app/session/SessionService.h"
#include "app/sound/SoundConfigLoader.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ControllerCheck.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefabs.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/storage/PrefsStore.h"
#include "engine/storage/Resources.h"
#include "game/coloring/ColoringItem.h"
#include "game/content/ContentCatalog.h"
#include "game/content/ContentTemplates.h"
#include "game/content/ManifestPicture.h"
#include "game/interaction/CharacterInteractionCharacter.h"
#include "game/interaction/CharacterInteractionScene.h"
#include "game/logo/WindowLogoAnimation.h"
#include "game/painting/PaintingCameraController.h"
#include "game/painting/PaintingQuad.h"
#include "game/painting/PaintingShapeController.h"
#include "game/scenes/LogoScene.h"
#include "support/TempFolder.h"
#include "tests/app/AppWorldFixture.h"

namespace {

namespace fs = std::filesystem;
using namespace game::content;
using Common::PrefabsContainer;
using GameMechanicsStorage::NewShapeColoring::PaintingQuad;
using GameMechanicsStorage::NewShapeColoring::PaintingShapeController;

std::string Describe(CharacterID c, ItemId i = ItemId::None) {
  return NameOf(c) + (i == ItemId::None ? "" : "/" + NameOf(i));
}

std::set<std::string> SoundKeys() {
  std::set<std::string> keys;
  for (const auto& item : Common::Sounds::SoundConfigLoader::LoadConfig()) keys.insert(item.SoundId);
  return keys;
}

std::vector<PaintingShapeController*> PartsOf(engine::GameObject* go) {
  return go ? go->GetComponentsInChildren<PaintingShapeController>(true) : std::vector<PaintingShapeController*>{};
}

class ContentTemplatesTest : public app_test::AppWorldFixture {
 protected:
  ContentTemplatesTest() {
    RegisterContentTemplates();
    // The hub's buttons change the level; the interaction scene reads the session's choice and
    // builds the next character's button; nothing else of the app is needed to build content.
    container.Bind<LevelChanger>();
    container.Bind<SessionService>().FromInstance(&session);
    container.Bind<PrefabsContainer>().FromInstance(&prefabs);
    session.Initialize();
  }

  // Builds through the container's getter as the scene does, then lets everything wake and run
  // its first frame.
  template <typename Build>
  auto Built(Build build) {
    auto* result = build();
    Step();
    return result;
  }

  PrefabsContainer prefabs = PrefabsContainer::Load();
  // The session reads its first-launch flag from the preferences.
  test_support::TempFolder folder{"content"};
  engine::PrefsStore store{folder.path()};
  SessionService session{[] { return false; }};
  engine::di::Container container;
};

}  // namespace

TEST_F(ContentTemplatesTest, EveryCharacterAndItemHasEveryTemplateItsScenesAskFor) {
  const std::set<std::string> sounds = SoundKeys();
  for (CharacterID c : kCharacters) {
    ColoringItem* character = Built([&] { return prefabs.GetCharacter<ColoringItem>(container, c); });
    ASSERT_NE(character, nullptr) << Describe(c);
    EXPECT_FALSE(character->Paintings().empty()) << Describe(c);
    ASSERT_NE(character->Animator(), nullptr) << Describe(c);
    EXPECT_TRUE(character->Animator()->HasController()) << Describe(c);
    EXPECT_TRUE(sounds.count(character->Name()))
        << Describe(c) << ": no sound record for its name " << character->Name();
    EXPECT_NE(Built([&] { return prefabs.GetHub(container, c); }), nullptr) << Describe(c);
    EXPECT_NE(Built([&] { return prefabs.GetNextCharacterButtonPrefab<engine::Animator>(container, c); }), nullptr)
        << Describe(c);
    EXPECT_NE(Built([&] { return prefabs.GetCharacterInteraction<CharacterInteractionCharacter>(container, c); }),
              nullptr)
        << Describe(c);
    for (ItemId i : kItems) {
      ColoringItem* item = Built([&] { return prefabs.GetItem<ColoringItem>(container, c, i); });
      ASSERT_NE(item, nullptr) << Describe(c, i);
      EXPECT_FALSE(item->Paintings().empty()) << Describe(c, i);
      EXPECT_TRUE(sounds.count(item->Name())) << Describe(c, i) << ": no sound record for its name " << item->Name();
      EXPECT_NE(Built([&] { return prefabs.GetCharacterInteractionScene<CharacterInteractionScene>(container, c, i); }),
                nullptr)
          << Describe(c, i);
    }
  }
  // Missing art, masks, controllers or clips all log; a clean build logs nothing.
  EXPECT_TRUE(problems.empty()) << problems.size() << " problems, the first: " << problems.front();
}

TEST_F(ContentTemplatesTest, EveryPartCanBeColouredAndHintedWhereTheChildSeesIt) {
  for (CharacterID c : kCharacters) {
    std::vector<engine::GameObject*> built{BuildColoringCharacter(c, nullptr)};
    for (ItemId i : kItems) built.push_back(BuildColoringItem(c, i, nullptr));
    Step();
    for (engine::GameObject* go : built)
      for (PaintingShapeController* part : PartsOf(go)) {
        const std::string what =
            Describe(c) + " " + go->name() + "/" + part->transform()->parent()->gameObject()->name();
        ASSERT_NE(part->PaintingMesh(), nullptr) << what;
        EXPECT_GT(part->Size().width, 0) << what << " has no mask";
        EXPECT_TRUE(
            part->gameObject()->CompareTag(GameMechanicsStorage::NewShapeColoring::PaintingCameraController::FigureTag))
            << what << ": the brush ray would never hit it";
        EXPECT_FALSE(part->TutorialPoints().empty()) << what << ": the swipe hint would have no path";
      }
  }
}

// A detail sits on one part and waits with it: once colouring starts (every part but the first
// waits), no face, toenail or spot of a waiting part floats in the air. Each part with an outline
// keeps its lines for the finished picture, hidden until it is finished.
TEST_F(ContentTemplatesTest, DetailsWaitWithTheirPartAndEveryOutlinedPartHasLineArt) {
  for (CharacterID c : kCharacters) {
    std::vector<engine::GameObject*> built{BuildColoringCharacter(c, nullptr)};
    for (ItemId i : kItems) built.push_back(BuildColoringItem(c, i, nullptr));
    Step();
    for (engine::GameObject* go : built) {
      auto* item = go->GetComponent<ColoringItem>();
      ASSERT_NE(item, nullptr) << Describe(c) << " " << go->name();
      const std::vector<PaintingShapeController*>& parts = item->Paintings();
      ASSERT_FALSE(parts.empty());
      std::map<engine::SpriteRenderer*, int> owners;
      for (PaintingShapeController* part : parts) {
        const std::string what =
            Describe(c) + " " + go->name() + "/" + part->transform()->parent()->gameObject()->name();
        for (engine::SpriteRenderer* d : part->_detailSprites) ++owners[d];
        EXPECT_EQ(part->_lineArtSprites.size(), part->_outlineSprites.size()) << what;
        for (engine::SpriteRenderer* line : part->_lineArtSprites) EXPECT_FLOAT_EQ(line->color.a, 0) << what;
      }
      for (engine::SpriteRenderer* d : item->_alwaysOnTopSprites)
        EXPECT_EQ(owners[d], 1) << Describe(c) << " " << go->name() << ": detail " << d->gameObject()->name()
                                << " should belong to exactly one part";

      for (size_t k = 1; k < parts.size(); ++k) parts[k]->Prepeare();
      Step(static_cast<int>(PaintingShapeController::kFadeTime * 60) + 2);
      for (size_t k = 0; k < parts.size(); ++k)
        for (engine::SpriteRenderer* d : parts[k]->_detailSprites)
          EXPECT_FLOAT_EQ(d->color.a, k == 0 ? 1.0f : 0.0f)
              << Describe(c) << " " << go->name() << ": detail " << d->gameObject()->name()
              << (k == 0 ? " of the part being coloured is hidden" : " shows before its part starts");
    }
  }
}

TEST_F(ContentTemplatesTest, AtLeastOneCharacterPlaysATrickAndItsControllerCanPlayIt) {
  bool anyTrick = false;
  for (CharacterID c : kCharacters) {
    engine::GameObject* go = BuildColoringCharacter(c, nullptr);
    for (PaintingShapeController* part : PartsOf(go)) anyTrick = anyTrick || part->TrickAnimation();
  }
  EXPECT_TRUE(anyTrick);
}

// A scene that waits for an animation event waits for ever when the controller never fires it, and
// a clip track whose object is missing moves nothing: both are checked over every controller the
// game ships, on the template that runs it.
TEST_F(ContentTemplatesTest, EveryControllerFiresTheEventsItsSceneWaitsForOnObjectsThatExist) {
  const std::set<std::string> sounds = SoundKeys();
  const std::vector<engine::ControllerCheck::TriggerEvent> coloring = {
      {"Greet", "StartColoring"}, {"Happy", "ShowHub"}, {"Trick", "TrickComplete"}};
  const std::vector<engine::ControllerCheck::TriggerEvent> interaction = {
      {"Action_1", "AnimationComplete"}, {"Action_2", "AnimationComplete"}, {"Action_3", "AnimationComplete"}};

  struct Case {
    std::string controller;
    engine::GameObject* object;
    std::vector<engine::ControllerCheck::TriggerEvent> flow;
    std::vector<std::string> events;      // fired by some clip
    std::vector<std::string> parameters;  // set by the scene's code
  };
  std::vector<Case> cases;
  for (CharacterID c : kCharacters) {
    cases.push_back({ColoringControllerPath(c), BuildColoringCharacter(c, nullptr), coloring, {}, {}});
    cases.push_back({InteractionControllerPath(c),
                     BuildInteractionCharacter(c, nullptr),
                     interaction,
                     {"HideCharacterComplete", "ShowCharacterComplete"},
                     {"Hide_Show", "Number", "DragInput_X", "DragInput_Y", "DragSwitch_X", "DragSwitch_Y"}});
    cases.push_back({kNextCharacterButtonController, BuildNextCharacterButton(c, nullptr), {}, {}, {"Show"}});
    cases.push_back({MainMenuControllerPath(c), BuildMainMenuCharacter(c, nullptr), {}, {}, {"Walk"}});
    engine::GameObject* logo = game::BuildLogoAnimation(nullptr);
    logo->SetActive(true);
    cases.push_back(
        {game::kLogoController, logo, {}, {}, {Logo::DefaultScreens::WindowLogoAnimation::kShowLogoTrigger}});
    cases.push_back({game::kLogoCircleController,
                     logo->transform()->Find("Circle")->gameObject(),
                     {},
                     {},
                     {Logo::DefaultScreens::WindowLogoAnimation::kCircleClip}});
    cases.push_back({kInteractionSceneController,
                     BuildInteractionScene(c, ItemId::Item1, nullptr)->transform()->Find("Backdrop")->gameObject(),
                     {},
                     {},
                     {"Draw"}});
  }
  Step();

  // Every controller shipped is one of the above: a new one must say what its scene needs.
  std::set<std::string> covered;
  for (const Case& k : cases) covered.insert(k.controller);
  for (const fs::path& root : engine::Resources::Roots()) {
    if (!fs::is_directory(root / "Animations")) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root / "Animations"))
      if (entry.path().filename() == "Controller.json") {
        std::string resource = fs::relative(entry.path(), root).replace_extension().generic_string();
        EXPECT_TRUE(covered.count(resource)) << resource << " is checked by no flow";
      }
    break;
  }

  for (const Case& k : cases) {
    auto* animator = k.object->GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr) << k.controller;
    ASSERT_TRUE(animator->HasController()) << k.controller;
    const engine::AnimatorController& controller = *animator->controller();
    for (const std::string& line : engine::ControllerCheck::UnreachedEvents(controller, k.flow))
      ADD_FAILURE() << k.controller << ": " << line;
    for (const std::string& name : engine::ControllerCheck::MissingEvents(controller, k.events))
      ADD_FAILURE() << k.controller << " never fires " << name;
    for (const std::string& name : k.parameters)
      EXPECT_TRUE(animator->HasParameter(name)) << k.controller << " lacks the parameter " << name;
    for (const auto& clip : controller.clips()) {
      for (const auto& curve : clip->curves())
        EXPECT_TRUE(curve.path.empty() || k.object->transform()->Find(curve.path))
            << k.controller << ": clip " << clip->name() << " animates '" << curve.path << "', which "
            << k.object->name() << " lacks";
      for (const auto& event : clip->events()) {
        if (event.function == "PlaySFX") {
          EXPECT_TRUE(sounds.count(event.stringParameter))
              << k.controller << ": clip " << clip->name() << " plays '" << event.stringParameter << "', no such sound";
        }
      }
    }
  }
  // The drag lean of the interaction scene weighs the animator's second and third layers.
  for (CharacterID c : kCharacters) {
    auto controller = LoadController(InteractionControllerPath(c));
    ASSERT_NE(controller, nullptr);
    EXPECT_GT(controller->layers().size(), 2u) << Describe(c);
  }
}

// The interaction scene shows the pictures the child made: its parts must load the files the
// colouring parts wrote, and no two parts may write the same file.
TEST_F(ContentTemplatesTest, SavePathsAreUniqueStableAndSharedWithTheInteractionScene) {
  std::map<std::string, std::string> owner;  // save path -> part
  for (CharacterID c : kCharacters) {
    auto collect = [&](engine::GameObject* go, bool coloring, const std::string& expectedPrefix) {
      std::set<std::string> paths;
      for (PaintingShapeController* part : PartsOf(go)) {
        const std::string partName = part->transform()->parent()->gameObject()->name();
        const std::string path = part->_savePath;
        EXPECT_EQ(path, expectedPrefix + partName + ".png") << "saved pictures of earlier runs would be lost";
        EXPECT_EQ(part->_autoLoadAtStart, !coloring) << path;
        paths.insert(path);
        if (coloring) {
          auto [it, fresh] = owner.emplace(path, Describe(c) + " " + go->name() + "/" + partName);
          EXPECT_TRUE(fresh) << path << " is written by " << it->second << " and " << go->name() << "/" << partName;
        }
      }
      return paths;
    };
    const std::string characterPrefix = "Paintings/Characters/" + NameOf(c) + "/";
    auto coloured = collect(BuildColoringCharacter(c, nullptr), true, characterPrefix);
    EXPECT_FALSE(coloured.empty());
    EXPECT_EQ(collect(BuildInteractionCharacter(c, nullptr), false, characterPrefix), coloured) << Describe(c);
    for (ItemId i : kItems) {
      const std::string itemPrefix = "Paintings/Items/" + NameOf(c) + "/" + NameOf(i) + "/";
      auto item = collect(BuildColoringItem(c, i, nullptr), true, itemPrefix);
      EXPECT_FALSE(item.empty());
      engine::GameObject* scene = BuildInteractionScene(c, i, nullptr);
      EXPECT_EQ(collect(scene->transform()->Find("ItemSpot")->gameObject(), false, itemPrefix), item) << Describe(c, i);
    }
  }
}

// Missing content falls back to nothing with a line that names what is missing.
TEST_F(ContentTemplatesTest, MissingArtLeavesAnEmptyPictureWithALogLine) {
  auto manifest = game::content::LoadManifest("Art/Characters/Nobody");
  EXPECT_FALSE(manifest.has_value());
  EXPECT_TRUE(Logged("Art/Characters/Nobody/manifest.json"));
  EXPECT_EQ(LoadController("Animations/Characters/Nobody/Coloring/Controller"), nullptr);
  EXPECT_TRUE(Logged("Animations/Characters/Nobody/Coloring/Controller"));
}

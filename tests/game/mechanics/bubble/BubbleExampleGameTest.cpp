/*
 * Plays the example bubble game on the fixture's world, with simulated touches and frames stepped
 * by hand. A test writes the static switches, builds presets of item templates and calls
 * StartGame, which wires the game controller and the scene controller on one object and runs a
 * frame. After that it reads the item in the bubble, may drag it to a plate, and checks how often
 * the game reported completion. The switches have to be written before StartGame, because the
 * preset is picked as the scene starts. Two tests go without StartGame: one asks a bare scene
 * controller for its choice, the other works the settings panel's toggles.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tween/Tweens.h"
#include "engine/uikit/UIToggle.h"
#include "game/mechanics/bubble/example/BubbleDragAndDropGameController.h"
#include "game/mechanics/bubble/example/BubbleDragAndDropSceneController.h"
#include "game/mechanics/bubble/example/BubbleDragAndDropSettings.h"
#include "game/mechanics/bubble/example/DragAndDropPreset.h"
#include "support/LogCapture.h"
#include "tests/game/mechanics/bubble/BubbleFixture.h"

namespace bubble_test {
namespace {

using Settings = BubbleDragAndDropSettings;

class BubbleExampleGameTest : public BubbleFixture {
 protected:
  // A preset of item templates (inactive, as the scene keeps them) for identifiers 1 to 3.
  DragAndDropPreset* MakePreset(bool preview, bool outline, bool returnToBubble, bool hide,
                                std::vector<int> ids = {1, 2, 3}) {
    GameObject* go = world.CreateGameObject("Preset");
    // Switched off before the items are built under it, so no template is ever active in the
    // hierarchy and ItemsMade does not count it.
    go->SetActive(false);
    auto* preset = go->AddComponent<DragAndDropPreset>();
    preset->Preview = preview;
    preset->Outline = outline;
    preset->ReturnToBubble = returnToBubble;
    preset->HideBubble = hide;
    // Both flags are tested first, or the outline branch would swallow the combined case. With
    // preview false and outline true the first test fails and the second gives Kind::Outline.
    const Kind kind = preview && outline ? Kind::PreviewAndOutline
                      : outline          ? Kind::Outline
                      : preview          ? Kind::Preview
                                         : Kind::Plain;
    for (int id : ids) BuildItem({id, kind, returnToBubble, hide}, go->transform());
    // Has to follow the loop, since it looks for the items that were just built as children.
    preset->FindChildElements();
    return preset;
  }

  // The scene's two controllers, started on the next frame.
  void StartGame(std::vector<DragAndDropPreset*> presets) {
    // Awake is held back until EndDeferAwake, so neither controller wakes before its fields, the
    // injected services and the completion handler are in place.
    world.BeginDeferAwake();
    GameObject* go = world.CreateGameObject("Game");
    game = go->AddComponent<BubbleDragAndDropGameController>();
    game->_bubbleController = bubble;
    game->Inject(container);
    // A count and not a flag, so that a game completing twice is noticed.
    game->OnCompleteGameplay.Add([this] { ++completions; });
    scene = go->AddComponent<BubbleDragAndDropSceneController>();
    scene->_gameController = game;
    scene->_presets = std::move(presets);
    // The plates are handed over here, so a test that wants fewer must change `targets` before it
    // calls StartGame.
    scene->_targets = targets;
    world.EndDeferAwake();
    Frames(1);
  }

  // The item in the bubble, once it is there.
  BubbleDragAndDropBaseItem* Served() { return bubble->DragAndDropItem(); }
  // The plate decides through its own Compare. The result is null when no plate takes the item's
  // identifier, and the callers below use it unchecked because every served item belongs to a
  // plate.
  BubbleDragAndDropTarget* TargetOf(BubbleDragAndDropBaseItem* item) {
    for (auto* t : targets)
      if (t->Compare(item->Id())) return t;
    return nullptr;
  }
  int ItemsMade() { return static_cast<int>(world.FindObjectsOfType<BubbleDragAndDropBaseItem>().size()); }

  BubbleDragAndDropGameController* game = nullptr;
  BubbleDragAndDropSceneController* scene = nullptr;
  int completions = 0;
};

// Every preset the scene offers: preview, outline, return to the bubble and hiding it, each on or off.
class EveryPreset : public BubbleExampleGameTest, public ::testing::WithParamInterface<int> {};

TEST_P(EveryPreset, AWrongDropThenThreeRightOnesCompleteTheGameOnceWithNoFourthItem) {
  // One bit for each switch: 5 is binary 0101, which turns on preview and return to the bubble and
  // leaves the outline and hiding off.
  const int bits = GetParam();
  const bool preview = bits & 1, outline = bits & 2, returnToBubble = bits & 4, hide = bits & 8;
  Settings::Current() = {preview, outline, returnToBubble, hide, false};
  test_support::LogCapture log;
  // The matching preset stands second, behind one that would be the fallback. A failed match would
  // still give a playable game, so the missing warning is what proves that the switches found
  // their preset.
  StartGame({MakePreset(true, true, false, true), MakePreset(preview, outline, returnToBubble, hide)});
  EXPECT_FALSE(log.Contains("no preset matches"));
  Seconds(1.5);
  BubbleDragAndDropBaseItem* first = Served();
  ASSERT_NE(first, nullptr);
  // Straight up from the bubble to a point 2.5 units below the middle plate's centre. Half the
  // plate (0.8) and half the item's box (1) reach 1.8 together, so the two do not even touch.
  DragTo({0, 0.5f, -1});
  Seconds(1.5);
  EXPECT_EQ(Served(), first);  // back in the bubble, and still the one to place
  EXPECT_TRUE(first->DragEnabled());

  std::vector<int> placedIds;
  for (int n = 0; n < 3; ++n) {
    BubbleDragAndDropBaseItem* item = Served();
    ASSERT_NE(item, nullptr);
    // The order of the items is left open; what counts is that no identifier is served twice.
    EXPECT_EQ(std::count(placedIds.begin(), placedIds.end(), item->Id()), 0);
    placedIds.push_back(item->Id());
    BubbleDragAndDropTarget* target = TargetOf(item);
    // A unit beside the plate's centre: a flight of 10 frames, the drop's own the first.
    DragTo(target->transform()->position() + Vec3{0.6f, 0.8f, -1});
    if (n < 2) {
      Seconds(3.2);  // flight, the next item 1 s later, the bubble out and in, its outline, the bubble
      EXPECT_EQ(completions, 0);
    }
  }
  // The game completes as the last one lands, with no wait after it.
  Frames(8);
  // DragTo has already run the first frame of the flight, so these eight bring it to the ninth of
  // ten. The two frames below carry it past the landing with one to spare.
  EXPECT_EQ(completions, 0);
  Frames(2);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(log.Count(BubbleDragAndDropSceneController::kCompletedLine), 1u);
  // Longer than the one-second wait for a next item, so a late fourth item or a second completion
  // would show up here.
  Seconds(3.0);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(ItemsMade(), 3);  // the three placed, none more (the templates are inactive)
  for (auto* t : targets) EXPECT_FALSE(t->Available());
}

// The end of the range is left out: 0 to 15 covers the 16 combinations of four bits.
INSTANTIATE_TEST_SUITE_P(Presets, EveryPreset, ::testing::Range(0, 16));

// The expected index refers to the presets built in the loop. Index 0 matches none of the cases,
// so it can be reached through the fallback alone.
TEST_F(BubbleExampleGameTest, TheSwitchesChooseThePresetAndAMissingOneFallsBackToTheFirst) {
  struct Case {
    const char* what;
    Settings::Switches switches;
    int chosen;  // index in the presets below
    bool warned;
  };
  // The switches are listed as preview, outline, return, hide, all outlines. The empty braces show
  // that the defaults pick preset 1: preview, outline and hiding on, return off. The last case
  // differs from preset 0 in the return switch alone, and that is enough to count as no match.
  const Case cases[] = {
      {"defaults", {}, 1, false},
      {"no preview", {false, true, false, true, false}, 2, false},
      {"return to bubble", {true, true, true, true, false}, 3, false},
      {"all outlines is not compared", {true, true, false, true, true}, 1, false},
      {"nothing matches", {false, false, true, false, false}, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Settings::Current() = c.switches;
    std::vector<DragAndDropPreset*> presets = {
        MakePreset(false, false, false, false), MakePreset(true, true, false, true),
        MakePreset(false, true, false, true), MakePreset(true, true, true, true)};
    // Made without a game object or a frame, since the choice needs nothing but the list of
    // presets and the static switches.
    BubbleDragAndDropSceneController chooser;
    chooser._presets = presets;
    // A fresh capture for each case, so a warning from one cannot be taken for another's.
    test_support::LogCapture log(engine::LogLevel::Warning);
    EXPECT_EQ(chooser.ChoosePreset(), presets[static_cast<size_t>(c.chosen)]);
    EXPECT_EQ(log.Contains("no preset matches"), c.warned);
  }
  BubbleDragAndDropSceneController none;
  test_support::LogCapture log;
  EXPECT_EQ(none.ChoosePreset(), nullptr);
  EXPECT_TRUE(log.Contains("no presets"));
}

TEST_F(BubbleExampleGameTest, WithAllOutlinesEveryTargetShowsItsOutlineAtOnceAndTheCurrentOneItsIndicator) {
  Settings::Current().AllOutlines = true;
  StartGame({MakePreset(true, true, false, true)});
  for (auto* t : targets) {
    ASSERT_NE(t->_outline, nullptr);
    EXPECT_TRUE(t->_outline->gameObject()->activeInHierarchy());
    // Read straight after the first frame: an outline still growing in would have a smaller scale.
    EXPECT_EQ(t->_outline->transform()->localScale().x, 1);
  }
  // Time for the first item to reach the bubble; before that there is no current plate to look up.
  Seconds(1.0);
  BubbleDragAndDropTarget* current = TargetOf(Served());
  for (auto* t : targets) {
    // The cast holds because the fixture's BuildOutline makes outlines of this one type.
    auto* indicator = static_cast<BubbleDragAndDropSimpleOutline*>(t->_outline)->_indicator;
    EXPECT_EQ(indicator->gameObject()->activeSelf(), t == current) << t->gameObject()->name();
  }
  EXPECT_FALSE(Served()->Outline()->gameObject()->activeSelf());  // its own copy stays hidden
}

// Templates exist for 1 and 3 only, so two drops have to end a game with three plates. The single
// preset is used whatever the switches say, as a mismatch falls back to the first.
TEST_F(BubbleExampleGameTest, ATargetNoTemplateFitsIsLoggedAndLeftOutSoTheGameStillEnds) {
  test_support::LogCapture log;
  StartGame({MakePreset(false, false, true, true, {1, 3})});
  for (int n = 0; n < 2; ++n) {
    Seconds(2.0);
    BubbleDragAndDropBaseItem* item = Served();
    ASSERT_NE(item, nullptr);
    ASSERT_NE(item->Id(), 2);
    DragTo(TargetOf(item)->transform()->position() + Vec3{0, 0, -1});
  }
  Seconds(1.5);
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(log.Contains("no item template fits target 'Target2'")) << log.Text();
}

TEST_F(BubbleExampleGameTest, AGameWithoutTargetsIsCompleteAtOnceAndMakesNoItem) {
  // Must come before StartGame, which passes the list on. Completion is then expected within the
  // frame StartGame runs.
  targets.clear();
  StartGame({MakePreset(true, true, false, true)});
  EXPECT_EQ(completions, 1);
  Seconds(2.0);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(ItemsMade(), 0);
  EXPECT_EQ(Served(), nullptr);
}

TEST_F(BubbleExampleGameTest, ThePanelShowsTheSwitchesAndHandsTheTogglesBackWhenItGoes) {
  // Turned on against its default, so the third toggle can show true only by reading the switch.
  Settings::Current().ReturnToBubble = true;
  GameObject* panel = world.CreateGameObject("Settings");
  auto* settings = panel->AddComponent<Settings>();
  std::vector<engine::UIToggle*> toggles;
  for (int i = 0; i < 5; ++i)
    toggles.push_back(world.CreateGameObject("Toggle", panel->transform())->AddComponent<engine::UIToggle>());
  settings->_previewSettings = toggles[0];
  settings->_outlineSettings = toggles[1];
  settings->_returnSettings = toggles[2];
  settings->_hideSettings = toggles[3];
  settings->_allOutlineSettings = toggles[4];
  Frames(1);
  const std::vector<bool> shown = {toggles[0]->value(), toggles[1]->value(), toggles[2]->value(), toggles[3]->value(),
                                   toggles[4]->value()};
  EXPECT_EQ(shown, (std::vector<bool>{true, true, true, true, false}));
  toggles[0]->Set(false);
  toggles[4]->Set(true);
  // The first toggle is already off here, yet the switch keeps its old value: changes are not
  // written through while the panel lives.
  EXPECT_TRUE(Settings::Preview());  // only when the panel goes
  world.Destroy(panel);
  Frames(1);
  EXPECT_FALSE(Settings::Preview());
  EXPECT_TRUE(Settings::AllOutlines());
  // A toggle nobody touched hands back the value it was given at the start.
  EXPECT_TRUE(Settings::ReturnToBubble());
}

}  // namespace
}  // namespace bubble_test

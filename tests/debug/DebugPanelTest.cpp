// The debug panel in a small app context: the unlock in debug and release builds, the kept
// choice, opening and closing, the module view and the game-action strip.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "app/consent/IAskForConsent.h"
#include "app/input/InputBlockManager.h"
#include "app/parental/IParentalControl.h"
#include "app/platform/AppPlatform.h"
#include "app/scenes/LevelChanger.h"
#include "debug/DebugActivationButton.h"
#include "debug/DebugGameActions.h"
#include "debug/DebugInstaller.h"
#include "debug/DebugPanel.h"
#include "debug/DebugWidgets.h"
#include "debug/modules/SettingsDebugModule.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasGraphic.h"
#include "engine/canvas/CanvasRect.h"
#include "engine/core/GameObject.h"
#include "engine/core/WallClock.h"
#include "engine/core/World.h"
#include "engine/di/Context.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PrefsStore.h"
#include "engine/uikit/UIManager.h"
#include "support/TempFolder.h"

using namespace engine;
using namespace Common::Debug;

namespace {

// Holds what waits behind the gate until the test answers.
class FakeGate : public ParentalControl::IParentalControl {
 public:
  std::string Question() const override { return "2 + 2"; }
  // Only the latest transition is kept: a second request before an answer replaces the first,
  // while `asked` counts both.
  void ControlTransition(std::function<void()> transition, ParentalControl::ParentalControlShowMode) override {
    ++asked;
    waiting = std::move(transition);
  }
  void AnswerRight() {
    // The callback is moved out before it runs, and `waiting` is then emptied explicitly because a
    // moved-from std::function has no specified content. With nothing waiting this does nothing.
    if (auto t = std::move(waiting)) t();
    waiting = nullptr;
  }
  int asked = 0;
  std::function<void()> waiting;
};

// A stored refusal: an answer exists and it is "no". Setting a result is ignored, so the one thing
// a test can observe here is how often the values were cleared.
class FakeConsent : public Advertisment::IAskForConsent {
 public:
  bool ConsentExists() const override { return true; }
  bool ConsentResult() const override { return false; }
  void SetConsentResult(bool) override {}
  void ClearValues() override { ++cleared; }
  int cleared = 0;
};

// Runs the debug installer over a temporary data folder. SetUp prepares the engine's static
// services, Start attaches a container and loads the menu scene, and Restart does so again over
// the same prefs. A test calls Start first, since `app` and `panel` are null until then.
class DebugPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DataFolder::SetPath(folder_.path());
    store_ = std::make_unique<PrefsStore>(folder_.path());
    Screen::SetSize(540, 960);
    WallClock::SetStart(std::chrono::system_clock::from_time_t(1'800'000'000));
    Input::Install(world);
    UIManager::Install(world);
    InputBlockManager::ResetForTests();
  }
  void TearDown() override {
    // The container holds pointers to the fixture's gate and consent, so it is detached here,
    // before those members are destroyed.
    di::ContextRunner::Detach();
    InputBlockManager::ResetForTests();
    Common::AppPlatform::SetDebugBuild(false);
  }

  void Start(bool debugBuild) {
    // Set before the container is attached, so whatever reads the flag during installation or the
    // scene load already sees the right kind of build.
    Common::AppPlatform::SetDebugBuild(debugBuild);
    di::ContextRunner::Attach([this](di::Container& c) {
      c.Bind<LevelChanger>();
      // Bound by address, so the counters a test reads are those of the very objects the app
      // calls.
      c.BindAs<FakeGate, ParentalControl::IParentalControl>().FromInstance(&gate);
      c.BindAs<FakeConsent, Advertisment::IAskForConsent>().FromInstance(&consent);
      DebugInstaller::Install(c);
    });
    for (const char* name : {"Logo", "MainMenu"}) world.RegisterScene(name, [] { CreateGameObject("Scene"); });
    world.LoadScene("MainMenu");
    Frames(2);
    app = di::ContextRunner::AppContainer();
    // Belongs to the current container: Restart replaces it, so a pointer copied from here earlier
    // must not be used afterwards.
    panel = &app->Resolve<DebugPanel>();
  }
  // A later start of the app over the same data folder.
  void Restart(bool debugBuild) {
    // The new store is constructed while the old one still exists, so the values must be on disk
    // by now; a write from the old store's destructor would come too late to be read.
    store_->Save();
    di::ContextRunner::Detach();
    world.LoadScene("Logo");
    Frames(2);
    store_ = std::make_unique<PrefsStore>(folder_.path());
    Start(debugBuild);
  }

  // Sixty frames make one second of game time.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step(1.0 / 60);
  }
  // Centre of the activation button in screen coordinates, the ones the pointer input takes. The
  // button is looked up by name among the canvas root's direct children, after a layout so that
  // its rect is current. If it is missing, the failure is recorded and the origin returned, so the
  // test goes on but fails.
  Vec2 SpotOnScreen() {
    auto* canvas = panel->gameObject()->GetComponentInParent<Canvas>();
    canvas->Layout();
    for (Transform* t : canvas->root()->transform()->children())
      if (t->gameObject()->name() == "ActivationButton") {
        Rect r = canvas->CanvasToScreen(t->gameObject()->GetComponent<CanvasRect>()->rect());
        return {r.x + r.width / 2, r.y + r.height / 2};
      }
    ADD_FAILURE() << "no activation spot";
    return {};
  }
  // A press on the spot held for `seconds` of game time, then lifted there.
  void Hold(double seconds) {
    const Vec2 at = SpotOnScreen();
    Input::PointerDown(0, at);
    Frames(1);
    // Comes on top of the one frame above, so Hold(0) is a tap pressed for a single frame and
    // Hold(0.5) lasts 1 + 30 = 31 frames. A fraction of a frame is dropped.
    Frames(static_cast<int>(seconds * 60));
    Input::PointerUp(0, at);
    Frames(2);
  }
  // The default of -1 keeps "never written" apart from a stored 0; both give false here.
  bool Stored() const { return store_->GetInt(DebugPanel::kEnabledPrefsName, -1) == 1; }

  World world;
  // Members are destroyed in reverse order, so the store goes before the folder it was opened on.
  test_support::TempFolder folder_{"debug-panel"};
  std::unique_ptr<PrefsStore> store_;
  FakeGate gate;
  FakeConsent consent;
  di::Container* app = nullptr;
  DebugPanel* panel = nullptr;
};

TEST_F(DebugPanelTest, ReleaseBuildOpensOnlyAfterALongHoldAndARightAnswerAndKeepsTheChoice) {
  Start(false);
  EXPECT_FALSE(panel->Enabled());
  EXPECT_FALSE(panel->gameObject()->activeSelf()) << "a fresh install shows no panel";

  // A tap and a short hold do nothing, and ask nobody.
  Hold(0);
  // One second short of the threshold, so the hold must end without a question.
  Hold(AbstractDebugActivationButton::kUnlockHoldSeconds - 1);
  EXPECT_EQ(gate.asked, 0);
  EXPECT_FALSE(panel->Enabled());

  // A long hold asks an adult; until the answer it stays locked.
  Hold(AbstractDebugActivationButton::kUnlockHoldSeconds + 0.5);
  EXPECT_EQ(gate.asked, 1);
  EXPECT_FALSE(AbstractDebugActivationButton::Unlocked());
  Hold(0);
  EXPECT_FALSE(panel->Enabled()) << "a tap before the answer still does nothing";
  gate.AnswerRight();
  EXPECT_TRUE(AbstractDebugActivationButton::Unlocked());
  EXPECT_FALSE(panel->Enabled()) << "the unlock itself toggles nothing";

  Hold(0);
  EXPECT_TRUE(panel->Enabled());
  EXPECT_TRUE(panel->gameObject()->activeSelf());
  EXPECT_TRUE(Stored());
  EXPECT_FALSE(panel->IsOpen()) << "enabled, it waits closed for its open control";
  EXPECT_TRUE(InputBlockManager::IsInputEnabled());

  // No tap follows this start, so the panel can only be enabled through the choice kept in the
  // prefs.
  Restart(false);
  EXPECT_TRUE(panel->Enabled()) << "enabled on every later start";
  EXPECT_TRUE(panel->gameObject()->activeSelf());
}

TEST_F(DebugPanelTest, DebugBuildStartsEnabledAndEveryTapToggles) {
  Start(true);
  EXPECT_TRUE(panel->Enabled());
  // The panel starts enabled, so the first tap switches it off. Three taps end on "off" with 0
  // stored, which is the state the restart below relies on.
  for (bool expected : {false, true, false}) {
    Hold(0);
    EXPECT_EQ(panel->Enabled(), expected);
    EXPECT_EQ(store_->GetInt(DebugPanel::kEnabledPrefsName, -1), expected ? 1 : 0);
  }
  EXPECT_EQ(gate.asked, 0);
  // Switched off before, it stays off in a debug build too.
  Restart(true);
  EXPECT_FALSE(panel->Enabled());
}

TEST_F(DebugPanelTest, OpeningBlocksInputClosingReleasesItAndADisabledPanelNeverBlocks) {
  Start(false);
  // Opening is ignored while the panel is disabled, and is not remembered either: after SetEnabled
  // the test has to ask for it again.
  panel->SetState(true);
  EXPECT_TRUE(InputBlockManager::IsInputEnabled()) << "a disabled panel does not open";
  EXPECT_FALSE(panel->IsOpen());

  panel->SetEnabled(true);
  panel->SetState(true);
  EXPECT_TRUE(panel->IsOpen());
  EXPECT_FALSE(InputBlockManager::IsInputEnabled());
  // Fatal, because the two lines below index the list.
  ASSERT_GE(panel->Modules().size(), 2u);
  AbstractDebugModule* first = panel->Modules()[0];
  AbstractDebugModule* second = panel->Modules()[1];
  panel->ModuleView()->Show(first);
  EXPECT_TRUE(first->IsShown());
  panel->ModuleView()->Show(first);
  EXPECT_TRUE(first->IsShown()) << "showing the shown module changes nothing";
  panel->ModuleView()->Show(second);
  EXPECT_FALSE(first->IsShown());
  EXPECT_TRUE(second->IsShown());
  // The buttons stand in the same order as the modules, so index 0 is `first` and index 1 is
  // `second`.
  const auto& buttons = panel->ModulesList()->Buttons();
  ASSERT_EQ(buttons.size(), panel->Modules().size());
  EXPECT_EQ(buttons[0]->Image()->color, DebugModuleButton::InactiveColor);
  EXPECT_EQ(buttons[1]->Image()->color, DebugModuleButton::ActiveColor);

  // Closing also drops the current module, so nothing stays shown behind a closed panel.
  panel->SetState(false);
  EXPECT_TRUE(InputBlockManager::IsInputEnabled());
  EXPECT_FALSE(panel->IsOpen());
  EXPECT_EQ(panel->ModuleView()->CurrentModule(), nullptr);
  EXPECT_FALSE(second->IsShown());
}

TEST_F(DebugPanelTest, TheStripKeepsActionsInOrderRemovesByOwnerAndNameAndEmptiesOnASceneLoad) {
  Start(true);
  auto& strip = app->Resolve<IDebugGameActions>();
  int a = 0, b = 0;
  // An owner is told apart by its address alone: both ints hold 0, yet they are two owners.
  const int ownerA = 0, ownerB = 0;
  strip.Register(&ownerA, "Win", [&] { ++a; });
  strip.Register(&ownerB, "Win", [&] { ++b; });
  strip.Register(&ownerA, "Skip", [] {});
  DebugGameActions* actions = panel->GameActions();
  EXPECT_EQ(actions->Names(), (std::vector<std::string>{"Win", "Win", "Skip"}));

  // Owner and name must both match. Skip belongs to ownerA and ownerB has only a Win, so the list
  // stays as it was.
  strip.Unregister(&ownerB, "Skip");  // no such pair: nothing goes
  strip.Unregister(&ownerA, "Win");
  EXPECT_EQ(actions->Names(), (std::vector<std::string>{"Win", "Skip"}));
  // Press goes by name alone, so the one Win left must be ownerB's: `b` rises and `a` stays 0.
  EXPECT_TRUE(actions->Press("Win"));
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1) << "the other owner's Win stays";

  // The strip is empty as soon as the load is requested, before any frame runs, and the frames
  // after it bring nothing back.
  app->Resolve<LevelChanger>().StartLoadLevel(LevelId::Logo, false);
  EXPECT_TRUE(actions->Names().empty());
  Frames(3);
  EXPECT_TRUE(actions->Names().empty());
}

TEST_F(DebugPanelTest, SettingsFlipTheMetreAndRestartFromTheLogoWithTheStartUpAnswersForgotten) {
  Start(true);
  SettingsDebugModule* settings = nullptr;
  for (AbstractDebugModule* m : panel->Modules())
    if (auto* s = dynamic_cast<SettingsDebugModule*>(m)) settings = s;
  ASSERT_NE(settings, nullptr);
  DebugBaseButton* fps = nullptr;
  // Items without a button are skipped. The rfind from position 0 is a prefix test, so the button
  // is found whichever state its label shows.
  for (engine::CanvasRect* item : settings->Items())
    if (auto* b = item->gameObject()->GetComponent<DebugBaseButton>(); b && b->Label().rfind("FPS", 0) == 0) fps = b;
  ASSERT_NE(fps, nullptr);
  EXPECT_EQ(fps->Label(), "FPS metre: disabled");
  fps->Click();
  EXPECT_EQ(fps->Label(), "FPS metre: enabled");
  fps->Click();
  EXPECT_EQ(fps->Label(), "FPS metre: disabled");

  store_->SetInt(SettingsDebugModule::kTermsOfUsePrefsName, 1);
  store_->SetInt(SettingsDebugModule::kUserAgePrefsName, 4);
  // An unrelated key, to show that the restart removes chosen keys and does not wipe the store.
  store_->SetInt("KEPT", 7);
  std::vector<LevelId> loads;
  app->Resolve<LevelChanger>().OnStartLoad.Add([&](LevelId id) { loads.push_back(id); });
  settings->RestartLogo();
  EXPECT_FALSE(store_->HasKey(SettingsDebugModule::kTermsOfUsePrefsName));
  EXPECT_FALSE(store_->HasKey(SettingsDebugModule::kUserAgePrefsName));
  EXPECT_EQ(store_->GetInt("KEPT"), 7);
  EXPECT_EQ(consent.cleared, 1);
  // Exactly one load, and it goes to the logo.
  EXPECT_EQ(loads, std::vector<LevelId>{LevelId::Logo});
}

}  // namespace

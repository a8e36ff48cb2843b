// The start-up windows one by one, over small hand-built objects: the window chain and its
// conditions, the typed age and the digit age rules, the terms preference, the logo's timing and
// the two starters. The clock steps at 1/60 s.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/age/COPPA.h"
#include "app/consent/IAskForConsent.h"
#include "app/scenes/LevelChanger.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/input/TouchScreenKeyboard.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/storage/PrefsStore.h"
#include "engine/text/TextLabel.h"
#include "engine/uikit/UIItem.h"
#include "game/logo/ButtonAccept.h"
#include "game/logo/LogoCompleteLoader.h"
#include "game/logo/LogoController.h"
#include "game/logo/LogoSceneController.h"
#include "game/logo/WindowAskForConsent.h"
#include "game/logo/WindowLogoAnimation.h"
#include "game/logo/WindowVerifyAge.h"
#include "game/logo/WindowsTermsOfUse.h"
#include "game/logo/age/AgeButtons.h"
#include "game/logo/age/AgeInputView.h"
#include "game/logo/age/WindowVerifyAge.h"
#include "tests/app/files/AppStorageFixture.h"
#include "ui/sprites/SpriteRendererUniversalSprite.h"
#include "ui/textinput/MobileTextInput.h"
#include "ui/textinput/TextLabelInput.h"

namespace {
using engine::GameObject;
using namespace Logo;
using namespace Logo::DefaultScreens;

constexpr double kFrame = 1.0 / 60;

// The state has no transitions, so nothing in a controller built from it can consume a trigger;
// the logo test can set one and still read it with GetBool frames later.
engine::AnimatorState IdleState() {
  engine::AnimatorState idle;
  idle.name = "Idle";
  return idle;
}

// A window whose condition is a function, recording what was done to it.
class FakeWindow : public AbstractLogoWindow {
 public:
  // Fields default to a window that wants to be shown and does not end itself. _log has to be set
  // before Show or Hide runs, since both write through it without a check; Fake() does that.
  std::string _name;
  std::function<bool()> _need = [] { return true; };
  // Points at the fixture's one list, shared by the windows of a test, so the order of calls
  // across different windows can be compared and not just the calls to each.
  std::vector<std::string>* _log = nullptr;
  bool _endInShow = false;

  bool NeedToShow() const override { return _need(); }
  void Show() override {
    // Logged before End(), so a window that ends at once still records its show ahead of its hide.
    _log->push_back("show " + _name);
    if (_endInShow) End();
  }
  void Hide() override { _log->push_back("hide " + _name); }
};

// Holds a consent answer or not, and records what it is told.
class FakeConsent : public Advertisment::IAskForConsent {
 public:
  // Independent of answers: SetConsentResult does not turn it on, so a test that needs "no answer
  // yet" sets it to false by hand.
  bool exists = true;
  std::vector<bool> answers;
  bool ConsentExists() const override { return exists; }
  // The latest answer wins, and no answer at all reads as a refusal. The empty check comes first
  // because back() on an empty vector is undefined.
  bool ConsentResult() const override { return !answers.empty() && answers.back(); }
  void SetConsentResult(bool consent) override { answers.push_back(consent); }
  void ClearValues() override { answers.clear(); }
};

// Gives each test its own world, container and services. Tests build objects by hand, wire their
// fields, then advance time with Frames(), so nothing time-based happens between two calls unless
// a test steps the world.
class LogoWindowsTest : public app_test::AppStorageFixture {
 protected:
  void SetUp() override {
    AppStorageFixture::SetUp();
    // The typed-age tests open the keyboard and write to it, so the platform has to report one
    // whatever machine the tests run on.
    engine::TouchScreenKeyboard::SetSupported(true);
    container.Bind<COPPA>();
    // The container hands out the fixture's own object, the same one that the frame hook below
    // ticks. A second instance would be given the keyboard session but would not be ticked here.
    container.BindAs<Common::Ui::MobileTextInput, Common::Ui::ITextInput>().FromInstance(&textInput);
    container.BindAs<FakeConsent, Advertisment::IAskForConsent>().FromInstance(&consent);
    // The text input is a plain member and not a component, so stepping the world would not reach
    // it. The hook ticks it in PostUpdate, which is why a single Frames(1) is enough for typed
    // text to arrive at the field.
    world.AddFrameHook(engine::FramePhase::PostUpdate, [this] { textInput.Tick(); });
    coppa = &container.Resolve<COPPA>();
  }

  // Injection comes after AddComponent, so an Awake that runs inside AddComponent has no services
  // and no fields yet. Where a window needs them as it wakes, the test puts the creation between
  // BeginDeferAwake and EndDeferAwake.
  template <typename T>
  T* Add(GameObject* go) {
    T* c = go->AddComponent<T>();
    container.Inject(c);
    return c;
  }
  // Fakes have nothing to inject, so they skip Add(). The name is what appears in the log after
  // "show " or "hide ".
  FakeWindow* Fake(const std::string& name, GameObject* go) {
    auto* w = go->AddComponent<FakeWindow>();
    w->_name = name;
    w->_log = &log;
    return w;
  }
  GameObject* Touchable(const std::string& name) {
    GameObject* go = world.CreateGameObject(name);
    go->AddComponent<engine::BoxCollider>()->size = {1, 1, 1};
    go->AddComponent<engine::UIItem>();
    return go;
  }
  // Reads the collider without a null check, so it is meant for components on objects made by
  // Touchable(), where the collider exists.
  static bool ColliderOn(engine::Component* c) {
    return c->gameObject()->GetComponent<engine::BoxCollider>()->enabled();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step(kFrame);
  }

  // The services outlive the world, whose objects still call them as they go.
  engine::di::Container container;
  Common::Ui::MobileTextInput textInput;
  FakeConsent consent;
  // Members are destroyed in reverse order of declaration, so standing below container, textInput
  // and consent is what makes the world go before them. Moving it above any of these breaks that.
  engine::World world;
  COPPA* coppa = nullptr;
  std::vector<std::string> log;
};

// --- The chain ---------------------------------------------------------------------------------

TEST_F(LogoWindowsTest, ShowsTheWindowsThatNeedShowingInListOrderThenEndsOnce) {
  GameObject* go = world.CreateGameObject("Logo");
  auto* controller = go->AddComponent<LogoController>();
  FakeWindow* a = Fake("a", go);
  FakeWindow* b = Fake("b", go);
  FakeWindow* c = Fake("c", go);
  // The middle window declines, so the end of a must lead straight to c. Its Show is not called,
  // and WasShowed stays false although the chain has passed it.
  b->_need = [] { return false; };
  controller->_logoWindows = {a, b, c};
  int ends = 0;
  controller->OnEnd.Add([&] { ++ends; });

  controller->StartLogoCycle();
  EXPECT_EQ(controller->CurrentWindow(), a);
  // End hides the window before the controller moves on, which is why "hide a" stands before "show
  // c" in the log.
  a->End();
  EXPECT_EQ(controller->CurrentWindow(), c);
  EXPECT_EQ(ends, 0);
  c->End();
  EXPECT_EQ(log, (std::vector<std::string>{"show a", "hide a", "show c", "hide c"}));
  EXPECT_EQ(ends, 1);
  EXPECT_TRUE(a->WasShowed());
  EXPECT_FALSE(b->WasShowed());

  // An ended window is not shown again; a stray end of one no longer current moves nothing.
  controller->ShowNextWindow();
  // With a and c already shown and b still declining, the search finds nothing and OnEnd fires a
  // second time. The event marks each search that comes up empty, so a listener has to cope with
  // hearing it again.
  EXPECT_EQ(ends, 2);
  a->End();
  EXPECT_EQ(ends, 2);
  EXPECT_EQ(log.size(), 5u);  // only the stray end's hide
}

TEST_F(LogoWindowsTest, ConditionsAreReadWhenEachWindowsTurnComes) {
  // Two age windows: the first stores an age when it ends, so the second stays away.
  GameObject* go = world.CreateGameObject("Logo");
  auto* controller = go->AddComponent<LogoController>();
  FakeWindow* first = Fake("text age", go);
  FakeWindow* second = Fake("digit age", go);
  FakeWindow* terms = Fake("terms", go);
  // Both conditions read the stored age at the moment they are asked. At the start both are true;
  // a controller that collected the answers up front would show the second window as well.
  first->_need = second->_need = [this] { return !coppa->AgeExists(); };
  // The age has to be stored before the controller asks the second window. Once 30 is saved
  // AgeExists() is true, the second condition turns false and the chain goes on to the terms.
  first->OnEnd.Add([this] { coppa->SetAge(30); });
  controller->_logoWindows = {first, second, terms};

  controller->ShowNextWindow();
  first->End();
  EXPECT_EQ(controller->CurrentWindow(), terms);
  EXPECT_FALSE(second->WasShowed());
}

TEST_F(LogoWindowsTest, ANothingToShowListAndWindowsEndingAtOnceFinishInOneCall) {
  GameObject* go = world.CreateGameObject("Logo");
  auto* controller = go->AddComponent<LogoController>();
  int ends = 0;
  controller->OnEnd.Add([&] { ++ends; });
  // The list is still empty here, so the end comes from within this very call, with no window
  // shown and no frame stepped.
  controller->ShowNextWindow();
  EXPECT_EQ(ends, 1);

  // A window that ends inside its own Show, and a missing entry, which is logged and skipped.
  FakeWindow* quick = Fake("quick", go);
  // End() now arrives while the controller is still inside Show(), so the chain is re-entered. One
  // ShowNextWindow call must pass quick, the null entry and last, taking ends from 1 to 2.
  quick->_endInShow = true;
  FakeWindow* last = Fake("last", go);
  last->_endInShow = true;
  controller->_logoWindows = {quick, nullptr, last};
  // Emptied so that the message found below can only come from the call that follows. The index in
  // it counts from zero: the null is the second entry, so it is window 1.
  problems_.clear();
  controller->ShowNextWindow();
  EXPECT_EQ(ends, 2);
  EXPECT_TRUE(last->WasShowed());
  EXPECT_TRUE(problems_.Contains("window 1 of the list is missing"));
}

// --- Starters ----------------------------------------------------------------------------------

class LogoStartersTest : public LogoWindowsTest {
 protected:
  // The base SetUp goes first because the container and world are used here. Each level name gets
  // an empty scene, so a load has somewhere to go without building real content.
  void SetUp() override {
    LogoWindowsTest::SetUp();
    for (LevelId id : kAllLevels) world.RegisterScene(LevelName(id), [] {});
    container.Bind<LevelChanger>();
    levels = &container.Resolve<LevelChanger>();
    // Both listeners are added before any starter exists, so a load begun in a scene's first frame
    // is recorded too.
    levels->OnStartLoad.Add([this](LevelId id) { started.push_back(id); });
    levels->OnLoadScreenShow.Add([this] { ++screens; });
  }
  LevelChanger* levels = nullptr;
  std::vector<LevelId> started;
  int screens = 0;
};

TEST_F(LogoStartersTest, TheSceneControllerOpensTheMenuBehindTheLoadScreenOnceTheWindowsEnd) {
  GameObject* go = world.CreateGameObject("Scene");
  auto* controller = go->AddComponent<LogoController>();
  FakeWindow* window = Fake("logo", go);
  controller->_logoWindows = {window};
  // The starter reads _logoController when its scene starts, so it is assigned before the first
  // Frames() call.
  Add<LogoSceneController>(go)->_logoController = controller;
  Frames(2);
  EXPECT_EQ(log, (std::vector<std::string>{"show logo"}));
  EXPECT_TRUE(started.empty());
  // Two frames alone opened nothing; the end of the last window is what starts the load. One more
  // frame is then enough for both the start and the load screen to be recorded.
  window->End();
  Frames(1);
  EXPECT_EQ(started, (std::vector<LevelId>{LevelId::MainMenu}));
  EXPECT_EQ(screens, 1);
}

TEST_F(LogoStartersTest, AListWithNothingToShowOpensTheMenuAtTheScenesStart) {
  GameObject* go = world.CreateGameObject("Scene");
  auto* controller = go->AddComponent<LogoController>();
  FakeWindow* answered = Fake("terms", go);
  // Nothing needs showing, so the controller reports its end from inside the call that starts the
  // cycle. The starter must already be listening by then, or the menu would not open.
  answered->_need = [] { return false; };
  controller->_logoWindows = {answered};
  Add<LogoSceneController>(go)->_logoController = controller;
  Frames(1);
  EXPECT_EQ(started, (std::vector<LevelId>{LevelId::MainMenu}));
  EXPECT_TRUE(log.empty());
}

TEST_F(LogoStartersTest, TheCompleteLoaderLoadsItsOwnLevelWithItsOwnScreenFlag) {
  GameObject* go = world.CreateGameObject("Scene");
  auto* controller = go->AddComponent<LogoController>();
  FakeWindow* window = Fake("logo", go);
  controller->_logoWindows = {window};
  auto* loader = Add<LogoCompleteLoader>(go);
  loader->_logoController = controller;
  // Both values differ from what the scene controller does, which is the main menu with the load
  // screen, so the result shows that the loader's own fields are used.
  loader->_levelId = LevelId::SelectCharacter;
  loader->_withScreenLogo = false;
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"show logo"}));
  window->End();
  // Beyond the start of the load, the last check reads the active scene, so the load needs frames
  // in which to finish.
  Frames(2);
  EXPECT_EQ(started, (std::vector<LevelId>{LevelId::SelectCharacter}));
  EXPECT_EQ(screens, 0);
  EXPECT_EQ(world.activeSceneName(), "SelectCharacter");
}

// --- The logo animation ------------------------------------------------------------------------

TEST_F(LogoWindowsTest, TheLogoTriggersAfterATenthAndEndsItsDelayLater) {
  GameObject* holder = world.CreateGameObject("WindowLogoAnimation");
  auto* window = holder->AddComponent<WindowLogoAnimation>();
  GameObject* logo = world.CreateGameObject("Logo", holder->transform());
  auto main = std::make_shared<engine::AnimatorController>("Logo");
  main->AddParameter({WindowLogoAnimation::kShowLogoTrigger, engine::AnimatorParameterType::Trigger});
  main->AddLayer("Base").states.push_back(IdleState());
  auto* animator = logo->AddComponent<engine::Animator>();
  animator->SetController(main);
  GameObject* circleObj = world.CreateGameObject("Circle", logo->transform());
  auto sprite = std::make_shared<engine::AnimatorController>("Circle");
  sprite->AddParameter({WindowLogoAnimation::kCircleClip, engine::AnimatorParameterType::Trigger});
  sprite->AddLayer("Base").states.push_back(IdleState());
  auto* circle = circleObj->AddComponent<engine::Animator>();
  circle->SetController(sprite);
  // The logo begins switched off, so the active state seen after Show() is the window's doing, as
  // is the switching off at the end.
  logo->SetActive(false);
  window->_mainAnimation = animator;
  window->_spriteAnimation = circle;
  // The delay counts from the trigger at 0.1 s, so the end is due at 0.1 + 1.5 = 1.6 s. The frame
  // counts fall on both sides: 5 + 2 + 86 = 93 frames are 1.55 s, and 4 more make 97, or 1.617 s.
  window->_logoDelay = 1.5f;
  int ends = 0;
  window->OnEnd.Add([&] { ++ends; });
  Frames(1);

  window->Show();
  EXPECT_TRUE(logo->activeSelf());
  Frames(5);  // 0.083 s
  EXPECT_FALSE(animator->GetBool(WindowLogoAnimation::kShowLogoTrigger));
  EXPECT_FALSE(circle->GetBool(WindowLogoAnimation::kCircleClip));
  Frames(2);  // 0.117 s
  EXPECT_TRUE(animator->GetBool(WindowLogoAnimation::kShowLogoTrigger));
  EXPECT_TRUE(circle->GetBool(WindowLogoAnimation::kCircleClip));
  Frames(86);  // 1.55 s
  EXPECT_EQ(ends, 0);
  EXPECT_TRUE(logo->activeSelf());
  Frames(4);  // 1.617 s
  EXPECT_EQ(ends, 1);
  EXPECT_TRUE(window->WasShowed());
  EXPECT_FALSE(logo->activeSelf());
}

TEST_F(LogoWindowsTest, TheLogosOwnControllersAnswerItsTriggerAndPlayTheCircle) {
  // These are the controllers the game loads and not hand-built ones, so the test ties the
  // trigger, state and clip names in the code to those in the assets. Renaming one side alone
  // fails here.
  auto main = engine::AnimatorController::Load("Animations/Logo/Controller");
  auto circle = engine::AnimatorController::Load("Animations/Logo/CircleController");
  ASSERT_TRUE(main && circle);
  GameObject* logo = world.CreateGameObject("Logo");
  world.CreateGameObject("Wordmark", logo->transform());
  auto* animator = logo->AddComponent<engine::Animator>();
  animator->SetController(main);
  GameObject* circleObj = world.CreateGameObject("Circle", logo->transform());
  circleObj->AddComponent<engine::SpriteRenderer>();
  auto* circleAnimator = circleObj->AddComponent<engine::Animator>();
  circleAnimator->SetController(circle);
  Frames(2);
  animator->SetTrigger(WindowLogoAnimation::kShowLogoTrigger);
  circleAnimator->SetTrigger(WindowLogoAnimation::kCircleClip);
  Frames(2);
  EXPECT_TRUE(animator->IsInState("Show"));
  EXPECT_TRUE(circleAnimator->IsInState(WindowLogoAnimation::kCircleClip));
  // Checked with ASSERT because the index is cast to size_t below, where a negative value would
  // become a huge one and read far outside the clip list.
  ASSERT_GE(circle->ClipIndex(WindowLogoAnimation::kCircleClip), 0);
  const auto& clip = circle->clips()[static_cast<size_t>(circle->ClipIndex(WindowLogoAnimation::kCircleClip))];
  ASSERT_FALSE(clip->curves().empty());
  EXPECT_EQ(clip->curves()[0].channel, engine::AnimChannel::Sprite);
}

// --- The typed age -----------------------------------------------------------------------------

class TextAgeTest : public LogoWindowsTest {
 protected:
  // The window component sits on the holder and hides its child panel, so the window itself stays
  // active while nothing is visible.
  void SetUp() override {
    LogoWindowsTest::SetUp();
    GameObject* holder = world.CreateGameObject("WindowVerifyAge");
    panel = world.CreateGameObject("Window", holder->transform());
    GameObject* fieldObj = Touchable("AgeField");
    fieldObj->transform()->SetParent(panel->transform(), false);
    auto* label = fieldObj->AddComponent<engine::TextLabel>();
    // A field without a filter, so the window's own rules are what is seen.
    field = Add<Common::Ui::TextLabelInput>(fieldObj);
    field->_inputField = label;
    field->_touchSound = false;
    GameObject* acceptObj = Touchable("AcceptAge");
    acceptObj->transform()->SetParent(panel->transform(), false);
    face = acceptObj->AddComponent<engine::SpriteRenderer>();
    auto* tint = acceptObj->AddComponent<Common::UniversalSprites::SpriteRendererUniversalSprite>();
    // The button tints through the universal sprite, which passes the colour to this renderer.
    // That is why the tests read the button's look from face->color.a.
    tint->_spriteRenderer = face;
    accept = Add<ButtonAcceptAge>(acceptObj);
    accept->_sprite = tint;
    // Built the way a scene builder does: fields first, then the window wakes with everything set.
    world.BeginDeferAwake();
    window = holder->AddComponent<DefaultScreens::WindowVerifyAge>();
    window->_window = panel;
    window->_textListener = field;
    window->_buttonAcceptAge = accept;
    // Window and button point at each other, so both links are made before EndDeferAwake lets the
    // window wake. It switches the button off at that moment and needs the link for it.
    accept->_window = window;
    container.Inject(window);
    world.EndDeferAwake();
    window->OnEnd.Add([this] { ++ends; });
    Frames(1);
  }
  // The keyboard's whole text becomes `text`, as the user's edits leave it.
  void Keyboard(const std::string& text) {
    auto keyboard = engine::TouchScreenKeyboard::Current();
    // An ASSERT in a helper leaves the helper and not the test. If no keyboard is open the failure
    // is recorded, the text is not set, and the checks in the caller still run.
    ASSERT_TRUE(keyboard && keyboard->active());
    keyboard->SetText(text);
    // The text input notices the new text when it is ticked, so one frame passes before the field
    // and the window have reacted.
    Frames(1);
  }

  GameObject* panel = nullptr;
  Common::Ui::TextLabelInput* field = nullptr;
  engine::SpriteRenderer* face = nullptr;
  ButtonAcceptAge* accept = nullptr;
  DefaultScreens::WindowVerifyAge* window = nullptr;
  int ends = 0;
};

TEST_F(TextAgeTest, StartsHiddenWithAcceptOffThenShowsWithTheKeyboardOpen) {
  // Everything up to Show() is the state left by waking and one frame: panel hidden, button dimmed
  // and its collider off. A fresh store holds no age, so the window asks to be shown.
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_FALSE(ColliderOn(accept));
  EXPECT_FLOAT_EQ(face->color.a, ButtonAcceptAge::kDisabledAlpha);
  EXPECT_TRUE(window->NeedToShow());
  window->Show();
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_TRUE(engine::TouchScreenKeyboard::visible());
  EXPECT_TRUE(field->Activated());
}

TEST_F(TextAgeTest, AWholeNumberShowsAsItsDecimalTextAnythingElseClearsTheField) {
  struct Case {
    const char* typed;
    const char* shown;  // in the field and on the keyboard
    int age;
  };
  // Leading zeros drop out ("0012" gives 12), while one foreign character, a leading space or a
  // number too large for an int clears the whole text. A cleared field and a typed "0" both give
  // age 0; the text tells them apart.
  const Case cases[] = {
      {"35", "35", 35}, {"12a", "", 0},         {"0012", "12", 12}, {"007", "7", 7}, {"", "", 0},
      {" 5", "", 0},    {"99999999999", "", 0}, {"0", "0", 0},      {"4", "4", 4},
  };
  // Shown once for the whole table, so each case replaces the text left by the one before, as in
  // one continuous typing session.
  window->Show();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Keyboard(c.typed);
    EXPECT_EQ(field->Text(), c.shown);
    // The correction goes back to the keyboard as well as to the field. Otherwise the two would
    // differ and the next edit would start from the text that was turned down.
    EXPECT_EQ(engine::TouchScreenKeyboard::Current()->text(), c.shown);
    EXPECT_EQ(window->AgeValue(), c.age);
    // The button follows whether there is text and not whether the age is above zero: "0" gives
    // age 0 and still turns it on.
    const bool on = *c.shown != '\0';
    EXPECT_EQ(ColliderOn(accept), on);
    EXPECT_FLOAT_EQ(face->color.a, on ? 1.0f : ButtonAcceptAge::kDisabledAlpha);
  }
}

TEST_F(TextAgeTest, TheAcceptButtonsStateShowsAtOnceAndFollowsItsCollider) {
  // The button starts off, so this order covers switching on, off and on again. No frame passes in
  // between, so a change that waited for the next update would fail.
  for (bool enabled : {true, false, true}) {
    accept->SetState(enabled);
    EXPECT_EQ(ColliderOn(accept), enabled);
    EXPECT_FLOAT_EQ(face->color.a, enabled ? 1.0f : ButtonAcceptAge::kDisabledAlpha);
  }
}

TEST_F(TextAgeTest, AcceptStoresTheAgeClosesTheKeyboardAndEndsTheWindow) {
  window->Show();
  // Leading zeros are gone before the age is stored, so 42 is what reaches COPPA.
  Keyboard("0042");
  accept->SimulateClick();
  EXPECT_TRUE(coppa->AgeExists());
  EXPECT_EQ(coppa->UserAge(), 42);
  EXPECT_FALSE(engine::TouchScreenKeyboard::visible());
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(window->NeedToShow());
  // The stored age outlives the run.
  OpenStore();
  // A new COPPA made outside the container, so the age comes from the reopened store and not from
  // the object that was told it.
  EXPECT_EQ(COPPA().UserAge(), 42);
}

// --- The digit age -----------------------------------------------------------------------------

TEST_F(LogoWindowsTest, DigitsMakeAtMostTwoWithoutALeadingZero) {
  struct Case {
    std::vector<int> digits;
    const char* value;
    int number;
  };
  // A lone zero is replaced by the next digit (0, 7 gives "7"; 0, 0 stays "0"), a third digit is
  // ignored (1, 2, 3 gives "12"), and values outside 0 to 9 leave the text as it was. No digits
  // and a single 0 both have the value 0, so IsEmpty() is what separates them.
  const Case cases[] = {
      {{0, 7}, "7", 7}, {{1, 2, 3}, "12", 12}, {{0, 0}, "0", 0}, {{5, 0}, "50", 50},
      {{9}, "9", 9},    {{}, "", 0},           {{0}, "0", 0},    {{4, 10, -1}, "4", 4},
  };
  GameObject* go = world.CreateGameObject("AgeValue");
  auto* label = go->AddComponent<engine::TextLabel>();
  auto* view = go->AddComponent<Age::AgeInputView>();
  view->_valueLabel = label;
  int changes = 0;
  view->OnValueChanged.Add([&] { ++changes; });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    // One view serves the whole table, so each case depends on Reset() removing the digits of the
    // case before.
    view->Reset();
    for (int d : c.digits) view->PickNumber(d);
    EXPECT_EQ(view->Text(), c.value);
    EXPECT_EQ(label->text(), c.value);
    EXPECT_EQ(view->Value(), c.number);
    EXPECT_EQ(view->IsEmpty(), *c.value == '\0');
  }
  EXPECT_TRUE(problems_.Contains("10 is not one digit"));
  EXPECT_GT(changes, 0);
}

TEST_F(LogoWindowsTest, TheDigitWindowAcceptsOnlyAValueAndResetEmptiesIt) {
  GameObject* holder = world.CreateGameObject("WindowVerifyAgeDigits");
  GameObject* panel = world.CreateGameObject("Window", holder->transform());
  auto* view = world.CreateGameObject("AgeValue", panel->transform())->AddComponent<Age::AgeInputView>();
  // Builds the two looks of a button as child objects, one for each state. The button switches
  // between them, so exactly one should be active at a time.
  auto looks = [&](GameObject* button) {
    GameObject* on = world.CreateGameObject("Active", button->transform());
    GameObject* off = world.CreateGameObject("Inactive", button->transform());
    return std::pair{on, off};
  };
  GameObject* acceptObj = Touchable("Accept");
  acceptObj->transform()->SetParent(panel->transform(), false);
  auto [acceptOn, acceptOff] = looks(acceptObj);
  GameObject* resetObj = Touchable("Reset");
  resetObj->transform()->SetParent(panel->transform(), false);
  auto [resetOn, resetOff] = looks(resetObj);
  GameObject* sevenObj = Touchable("Digit7");
  sevenObj->transform()->SetParent(panel->transform(), false);
  // Switched off before the window and buttons are added, so they are wired while the panel is
  // hidden and Show() is what turns it on.
  panel->SetActive(false);

  auto* window = Add<Age::WindowVerifyAge>(holder);
  window->_window = panel;
  window->_ageInputView = view;
  auto* accept = Add<Age::AgeAcceptButton>(acceptObj);
  accept->_windowVerifyAge = window;
  accept->_active = acceptOn;
  accept->_inactive = acceptOff;
  window->_ageAcceptButton = accept;
  auto* reset = Add<Age::AgeResetButton>(resetObj);
  reset->_ageInputView = view;
  reset->_active = resetOn;
  reset->_inactive = resetOff;
  auto* seven = Add<Age::AgeInputButton>(sevenObj);
  seven->_ageInputView = view;
  seven->_number = 7;
  int ends = 0;
  window->OnEnd.Add([&] { ++ends; });
  Frames(1);

  ASSERT_TRUE(window->NeedToShow());
  window->Show();
  EXPECT_TRUE(panel->activeSelf());
  // Each button is checked by both looks and its collider, so one that looks disabled but still
  // takes touches, or the reverse, fails. Accept and reset have separate arguments although they
  // agree in each step here.
  auto expectOn = [&](bool acceptState, bool resetState) {
    EXPECT_EQ(acceptOn->activeSelf(), acceptState);
    EXPECT_EQ(acceptOff->activeSelf(), !acceptState);
    EXPECT_EQ(ColliderOn(accept), acceptState);
    EXPECT_EQ(resetOn->activeSelf(), resetState);
    EXPECT_EQ(resetOff->activeSelf(), !resetState);
    EXPECT_EQ(ColliderOn(reset), resetState);
  };
  {
    SCOPED_TRACE("empty");
    expectOn(false, false);
  }
  seven->SimulateClick();
  {
    SCOPED_TRACE("7");
    expectOn(true, true);
  }
  reset->SimulateClick();
  {
    SCOPED_TRACE("reset");
    EXPECT_TRUE(view->IsEmpty());
    expectOn(false, false);
  }
  // After the reset the two clicks build 7 and then 77, so the stored age also shows that no digit
  // was left over from before.
  seven->SimulateClick();
  seven->SimulateClick();
  accept->SimulateClick();
  EXPECT_EQ(coppa->UserAge(), 77);
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_FALSE(window->NeedToShow());
}

// --- Terms and consent -------------------------------------------------------------------------

TEST_F(LogoWindowsTest, TheTermsShowUntilAcceptedOnceAndTheAnswerIsKept) {
  GameObject* holder = world.CreateGameObject("WindowsTermsOfUse");
  GameObject* panel = world.CreateGameObject("Window", holder->transform());
  // The window hides its panel as it wakes, so _window has to be set before the deferred Awake
  // runs.
  world.BeginDeferAwake();
  auto* terms = Add<WindowsTermsOfUse>(holder);
  terms->_window = panel;
  world.EndDeferAwake();
  auto* accept = Add<ButtonAccept>(world.CreateGameObject("Accept", panel->transform()));
  accept->_logoWindow = terms;
  Frames(1);
  EXPECT_FALSE(panel->activeSelf());
  // Waking and a first frame must not write the preference. A missing key means the terms are
  // still to be shown.
  EXPECT_FALSE(engine::PrefsStore::Get().HasKey(WindowsTermsOfUse::NeedToShowPrefsName));
  EXPECT_TRUE(terms->NeedToShow());

  terms->Show();
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_TRUE(terms->NeedToShow());  // showing is not answering
  accept->SimulateClick();
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_TRUE(terms->WasShowed());
  // The default passed is 1, so reading 0 proves that the answer was really written; a missing key
  // would return 1 and fail.
  EXPECT_EQ(engine::PrefsStore::Get().GetInt(WindowsTermsOfUse::NeedToShowPrefsName, 1), 0);

  OpenStore();
  // A second component that was never shown, so its refusal can only rest on the preference read
  // from the reopened store.
  auto* later = Add<WindowsTermsOfUse>(world.CreateGameObject("Later"));
  EXPECT_FALSE(later->NeedToShow());
}

TEST_F(LogoWindowsTest, TheConsentWindowShowsOnlyWithoutAnAnswerAndTurnsToThePageOfTheAnswer) {
  GameObject* holder = world.CreateGameObject("WindowAskForConsent");
  GameObject* panel = world.CreateGameObject("Window", holder->transform());
  GameObject* start = world.CreateGameObject("StartPage", panel->transform());
  GameObject* agree = world.CreateGameObject("AgreePage", panel->transform());
  GameObject* disagree = world.CreateGameObject("DisagreePage", panel->transform());
  // The pages begin the wrong way round, start off and the other two on, so the state checked
  // after the first frame must have been set by the window.
  start->SetActive(false);
  world.BeginDeferAwake();
  auto* window = holder->AddComponent<WindowAskForConsent>();
  window->_window = panel;
  window->_startPageObjs = {start};
  window->_agreePageObjs = {agree};
  window->_disagreePageObjs = {disagree};
  container.Inject(window);
  world.EndDeferAwake();
  // Nothing but the window is set on this button, and clicking it gives a refusal, which is the
  // false recorded below.
  auto* no = Add<ButtonConsentResult>(world.CreateGameObject("No", start->transform()));
  no->_windowAskForConsent = window;
  auto* ok = Add<ButtonAccept>(world.CreateGameObject("Accept", disagree->transform()));
  ok->_logoWindow = window;
  Frames(1);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_TRUE(start->activeSelf());
  EXPECT_FALSE(agree->activeSelf());
  EXPECT_FALSE(disagree->activeSelf());

  consent.exists = true;
  EXPECT_FALSE(window->NeedToShow());
  // The condition is read afresh on each call, so changing the fake between two calls is enough to
  // reverse the answer.
  consent.exists = false;
  ASSERT_TRUE(window->NeedToShow());
  window->Show();
  EXPECT_TRUE(panel->activeSelf());
  // The answer is handed over once and the page turns, but the window stays open. The accept
  // button on the answer's page is what ends it.
  no->SimulateClick();
  EXPECT_FALSE(start->activeSelf());
  EXPECT_TRUE(disagree->activeSelf());
  EXPECT_FALSE(agree->activeSelf());
  EXPECT_EQ(consent.answers, (std::vector<bool>{false}));
  ok->SimulateClick();
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_TRUE(window->WasShowed());
}

}  // namespace

/*
 * Follows the back key to the question whether to close the app, and each answer to its effect.
 * Escape reaches the close-app button through the back button controller, the button asks the
 * dialog service, and FakeDialogs keeps the dialog with its callbacks. The tests play the user by
 * calling those callbacks and then look at Application for a quit request.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/dialogs/ISystemDialogService.h"
#include "engine/core/World.h"
#include "engine/di/Context.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/uikit/UIManager.h"
#include "support/LogCapture.h"
#include "tests/ui/localization/FakeLocalization.h"
#include "ui/back/BackButtonController.h"
#include "ui/back/CloseAppButton.h"

using namespace engine;
using Common::Dialogs::MobileSystemDialog;

namespace {
// Keeps every dialog it is asked to show; the test answers them.
class FakeDialogs : public Common::Dialogs::ISystemDialogService {
 public:
  // Shows nothing and calls nothing back, so a question stays open until the test runs one of its
  // callbacks.
  void Show(MobileSystemDialog dialog) override { shown.push_back(std::move(dialog)); }
  std::vector<MobileSystemDialog> shown;
};

// A menu-like scene: no back button, only the close-app button, which the back key presses.
class CloseAppButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Input::Install(world);
    UIManager::Install(world);
    // The fakes are bound as existing instances owned by the fixture, so the tests can look into
    // the same objects that the button uses.
    di::ContextRunner::Attach([this](di::Container& c) {
      c.Bind<LevelChanger>();
      c.BindAs<FakeDialogs, Common::Dialogs::ISystemDialogService>().FromInstance(&dialogs);
      c.BindAs<test_support::FakeLocalizationController, Localization::ILocalizationController>().FromInstance(
          &localization);
    });
    world.RegisterScene("Menu", [this] {
      GameObject* go = CreateGameObject("CloseAppButton");
      UIItem* item = go->AddComponent<UIItem>();
      button = go->AddComponent<CloseAppButton>();
      // Null stands for the missing back button; the close-app item goes in the next argument and
      // gets the back key instead.
      go->AddComponent<di::SceneContext>()->installers.push_back(
          [item](di::Container& c) { BackButtonInstaller::Install(c, nullptr, item); });
    });
    world.LoadScene("Menu");
    world.Step(1.0 / 60);
  }
  void TearDown() override { di::ContextRunner::Detach(); }
  void PressBack() {
    Input::Key(KeyCode::Escape, true);
    world.Step(1.0 / 60);
    Input::Key(KeyCode::Escape, false);
    world.Step(1.0 / 60);
    world.Step(1.0 / 60);
  }

  World world;
  FakeDialogs dialogs;
  // Holds just the four texts of the question, in one language; the first test compares the dialog
  // with them.
  test_support::FakeLocalizationController localization{{{"en",
                                                          {{"Common.Allert.Attention", "Attention"},
                                                           {"Common.Allert.CloseApp.Body", "Close the app?"},
                                                           {"Common.Allert.CloseApp.Yes", "Yes"},
                                                           {"Common.Allert.CloseApp.No", "No"}}}}};
  CloseAppButton* button = nullptr;
};
}  // namespace

TEST_F(CloseAppButtonTest, BackShowsOneLocalizedQuestionHoweverOftenItIsPressed) {
  PressBack();
  PressBack();
  button->SimulateClick();
  // Two key presses and a direct click while the first question is unanswered still make one
  // dialog.
  ASSERT_EQ(dialogs.shown.size(), 1u);
  const MobileSystemDialog& d = dialogs.shown[0];
  EXPECT_EQ(d.TitleText, "Attention");
  EXPECT_EQ(d.BodyText, "Close the app?");
  ASSERT_EQ(d.Buttons.size(), 2u);
  EXPECT_EQ(d.Buttons[0].ButtonLabel, "Yes");
  EXPECT_EQ(d.Buttons[1].ButtonLabel, "No");
  ASSERT_TRUE(d.OnDissmiss);
  // Asking alone must not quit.
  EXPECT_FALSE(Application::IsQuitRequested());
}

// "No" and a dismissal both keep the app running and let the question be asked again; only "yes"
// quits, with exit code 0.
TEST_F(CloseAppButtonTest, OnlyYesQuitsAndEveryOtherEndLetsTheQuestionComeBack) {
  struct Case {
    const char* answer;
    bool quits;
  };
  // "yes" has to come last: the rounds share one world, and every round before it expects that no
  // quit was requested.
  const Case cases[] = {{"no", false}, {"dismiss", false}, {"no", false}, {"yes", true}};
  size_t asked = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    PressBack();
    // asked grows by one per round, so both a missing question and a doubled one fail here.
    ASSERT_EQ(dialogs.shown.size(), ++asked) << "the question is asked again";
    // A reference into the vector, valid only until the next Show appends to it; hence it is taken
    // anew in each round.
    const MobileSystemDialog& d = dialogs.shown.back();
    if (std::string(c.answer) == "yes") d.Buttons[0].Action();
    if (std::string(c.answer) == "no") d.Buttons[1].Action();
    if (std::string(c.answer) == "dismiss") d.OnDissmiss();
    world.Step(1.0 / 60);
    EXPECT_EQ(Application::IsQuitRequested(), c.quits);
    EXPECT_FALSE(button->IsShowed());
  }
  EXPECT_EQ(Application::ExitCode(), 0);
}

// The answer may come after the scene went: "yes" still quits, and nothing touches the gone button.
TEST_F(CloseAppButtonTest, AnAnswerAfterTheButtonIsGoneStillQuitsOnYesOnly) {
  PressBack();
  ASSERT_EQ(dialogs.shown.size(), 1u);
  // An empty scene replaces the menu. From here `button` must not be used; only the callbacks kept
  // in dialogs are.
  world.RegisterScene("Other", [] {});
  world.LoadScene("Other");
  world.Step(1.0 / 60);
  // Both harmless answers run first, so the quit seen at the end can come only from "yes".
  dialogs.shown[0].OnDissmiss();
  dialogs.shown[0].Buttons[1].Action();
  EXPECT_FALSE(Application::IsQuitRequested());
  dialogs.shown[0].Buttons[0].Action();
  EXPECT_TRUE(Application::IsQuitRequested());
  EXPECT_EQ(Application::ExitCode(), 0);
}

// Without a dialog service the app must not close on one tap.
TEST(CloseAppButtonAlone, WithoutADialogServiceNothingQuits) {
  World world;
  // An empty container, injected by hand, takes the place of the fixture's app and scene contexts.
  di::Container c;
  GameObject* go = CreateGameObject("CloseAppButton");
  go->AddComponent<UIItem>();
  auto* button = go->AddComponent<CloseAppButton>();
  button->Inject(c);
  // Capturing starts after Inject, so the expected line has to come from the click.
  test_support::LogCapture log;
  button->SimulateClick();
  EXPECT_FALSE(Application::IsQuitRequested());
  EXPECT_TRUE(log.Contains("no system dialog service"));
}

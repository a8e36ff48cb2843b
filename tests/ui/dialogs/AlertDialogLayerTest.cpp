/*
 * Drives the modal dialog layer with simulated pointer and key input, frame by frame, and checks
 * which callbacks ran. The scene's own button and back handler write into the same events list as
 * the dialogs' answers and dismissals, so one comparison shows both what a dialog did and what got
 * through to the scene. A test queues dialogs with Show, steps a frame, finds an answer's screen
 * point through the dialog camera and taps it.
 */
#include "ui/dialogs/AlertDialogLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/platform/AppPlatform.h"
#include "engine/core/World.h"
#include "engine/di/Context.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/uikit/UIItem.h"
#include "engine/uikit/UIManager.h"
#include "support/LogCapture.h"
#include "ui/back/BackButtonController.h"
#include "ui/dialogs/AndroidSystemDialogService.h"

using namespace engine;
using Common::Dialogs::AlertDialog;
using Common::Dialogs::AlertDialogLayer;

namespace {

constexpr double kDt = 1.0 / 60;

// A scene with a screen-wide button beneath everything (counting its clicks) and the back-key
// controller with a back button of its own; dialogs go over it.
class AlertDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::SetSize(540, 960);
    Input::Install(world);
    UIManager::Install(world);
    // Attached before the scene loads, because BuildScene adds a scene context. The runner is
    // reached through static calls, so TearDown has to detach it rather than leave it to the
    // fixture's destruction.
    di::ContextRunner::Attach([](di::Container& c) { c.Bind<LevelChanger>(); });
    world.RegisterScene("Scene", [this] { BuildScene(); });
    world.RegisterScene("Other", [] {});
    world.LoadScene("Scene");
    Step();
    layer = AlertDialogLayer::Get();
  }
  void TearDown() override { di::ContextRunner::Detach(); }

  void BuildScene() {
    GameObject* camObj = CreateGameObject("Main Camera");
    camObj->transform()->SetPosition({0, 0, -10});
    camObj->AddComponent<Camera>()->cullingMask = 1u;
    GameObject* under = CreateGameObject("Under");
    under->AddComponent<BoxCollider>()->size = {100, 100, 1};
    under->AddComponent<UIItem>()->OnClick.Add([this] { events.push_back("scene tap"); });
    GameObject* back = CreateGameObject("Back");
    auto* backItem = back->AddComponent<UIItem>();
    backItem->OnClick.Add([this] { events.push_back("scene back"); });
    auto* ctx = back->AddComponent<di::SceneContext>();
    ctx->installers.push_back([backItem](di::Container& c) { BackButtonInstaller::Install(c, backItem); });
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.Step(kDt);
  }
  // Where the shown dialog's answer `index` is on the screen.
  Vec2 ButtonAt(size_t index) const {
    const auto& buttons = layer->Buttons();
    // ASSERT cannot be used in a function that returns a value, so the failure is recorded here
    // and the next line returns early to keep the index in range.
    EXPECT_LT(index, buttons.size());
    if (index >= buttons.size()) return {};
    // The dialog camera is recognised by its depth; the scene's camera would project the button's
    // world position by a different view.
    for (Camera* cam : Camera::AllCameras())
      if (cam->depth == AlertDialogLayer::kCameraDepth) {
        Vec3 p = cam->WorldToScreenPoint(buttons[index]->transform()->position());
        return {p.x, p.y};
      }
    ADD_FAILURE() << "no dialog camera";
    return {};
  }
  // Press and release each get a frame of their own, so the UI sees them as two separate states of
  // the pointer.
  void Tap(Vec2 at) {
    Input::PointerDown(0, at);
    Step();
    Input::PointerUp(0, at);
    Step();
  }
  // The release is followed by two frames, so work put off to the next frame has also run before
  // the caller checks.
  void PressBack() {
    Input::Key(KeyCode::Escape, true);
    Step();
    Input::Key(KeyCode::Escape, false);
    Step(2);
  }
  // A dialog whose every answer and dismissal notes itself under `name`.
  AlertDialog Noting(const std::string& name, int answers) {
    // Labels and events count from 1 while the layer's indexes count from 0: for name "d", button
    // 0 is labelled "A1" and records "d A1". The callbacks run after this function has returned,
    // so they hold copies of the name and number.
    AlertDialog d{name, name + " body", {}, [this, name] { events.push_back(name + " dismissed"); }};
    for (int i = 1; i <= answers; ++i)
      d.actions.push_back(
          {"A" + std::to_string(i), [this, name, i] { events.push_back(name + " A" + std::to_string(i)); }});
    return d;
  }

  World world;
  AlertDialogLayer* layer = nullptr;
  std::vector<std::string> events;
};

}  // namespace

TEST_F(AlertDialogTest, EachWayOutRunsExactlyOneCallbackAndNothingReachesTheSceneBeneath) {
  struct Case {
    const char* what;
    int answers;
    int tapButton;  // -1: the back key
    std::vector<std::string> events;
  };
  const Case cases[] = {
      {"first of two", 2, 0, {"d A1"}},
      {"second of two", 2, 1, {"d A2"}},
      {"third of three", 3, 2, {"d A3"}},
      {"back key", 2, -1, {"d dismissed"}},
  };
  for (const Case& c : cases) {
    events.clear();
    layer->Show(Noting("d", c.answers));
    Step();
    ASSERT_TRUE(layer->IsShowing());
    ASSERT_EQ(layer->Buttons().size(), static_cast<size_t>(c.answers));
    Tap({5, 5});  // on the sheet, off the panel: swallowed
    if (c.tapButton >= 0) {
      // Taken once and used for both taps, because after the first one there is no button left for
      // ButtonAt to find.
      Vec2 at = ButtonAt(static_cast<size_t>(c.tapButton));
      Tap(at);
      Tap(at);  // a second, quick tap: the dialog is gone, it reaches the scene instead
      // For "first of two" the list is now "d A1", "scene tap". Removing the last entry leaves
      // just what the dialog did, so the comparison below also serves the back key case.
      EXPECT_EQ(events.back(), "scene tap") << c.what;
      events.pop_back();
    } else {
      PressBack();
    }
    EXPECT_EQ(events, c.events) << c.what;
    EXPECT_FALSE(layer->IsShowing()) << c.what;
    // Later ways out find nothing to answer.
    layer->Dismiss();
    // The index would be valid for the dialog that just closed; with none up, neither call may run
    // a callback a second time.
    layer->Answer(0);
    EXPECT_EQ(events, c.events) << c.what;
  }
}

TEST_F(AlertDialogTest, TwoFingersLiftingOnTwoAnswersInOneFrameGiveOneAnswer) {
  layer->Show(Noting("d", 2));
  layer->Show(Noting("next", 2));  // up at once after the first answer: the second finger must not answer it
  Step();
  Vec2 a = ButtonAt(0), b = ButtonAt(1);
  Input::PointerDown(1, a);
  Input::PointerDown(2, b);
  Step();
  // Both releases land in the same frame. The first answers "d" and brings up "next", so the
  // second arrives with a new dialog on screen that its finger never pressed.
  Input::PointerUp(1, a);
  Input::PointerUp(2, b);
  Step(2);
  EXPECT_EQ(events, (std::vector<std::string>{"d A1"}));
  // "next" is still up and has recorded nothing, so the second finger neither answered nor
  // dismissed it.
  EXPECT_EQ(layer->Current()->title, "next");
}

TEST_F(AlertDialogTest, TheBackKeyClosesTheDialogWithoutReachingTheBackKeyControllerBeneath) {
  layer->Show(Noting("d", 1));
  Step();
  PressBack();
  // "scene back" would stand here as well if the dialog let the key through to the controller.
  EXPECT_EQ(events, (std::vector<std::string>{"d dismissed"}));
  PressBack();  // no dialog now: the scene's back button has it
  EXPECT_EQ(events, (std::vector<std::string>{"d dismissed", "scene back"}));
}

TEST_F(AlertDialogTest, NoButtonsShowsTitleAndBodyAndOnlyTheBackKeyClosesIt) {
  layer->Show(Noting("d", 0));
  Step();
  EXPECT_TRUE(layer->Buttons().empty());
  Tap({270, 480});  // the panel's middle
  EXPECT_TRUE(layer->IsShowing());
  EXPECT_TRUE(events.empty());
  PressBack();
  EXPECT_EQ(events, (std::vector<std::string>{"d dismissed"}));
}

TEST_F(AlertDialogTest, AButtonWithoutActionClosesAndRunsNothing) {
  AlertDialog d = Noting("d", 0);
  // The callback is empty, yet the tap must still close the dialog. Noting did set a dismissal
  // callback, and it must not run in place of the missing action.
  d.actions.push_back({"Close", {}});
  layer->Show(std::move(d));
  Step();
  Tap(ButtonAt(0));
  EXPECT_FALSE(layer->IsShowing());
  EXPECT_TRUE(events.empty());
}

TEST_F(AlertDialogTest, DialogsShownWhileOneIsUpWaitTheirTurnInOrder) {
  // The first one's answer shows another: it waits behind the one already waiting.
  AlertDialog first = Noting("first", 1);
  first.actions[0].callback = [this] {
    events.push_back("first A1");
    layer->Show(Noting("third", 1));
  };
  layer->Show(std::move(first));
  layer->Show(Noting("second", 1));
  Step();
  EXPECT_EQ(layer->Current()->title, "first");
  // Waiting counts the queued dialogs without the one on screen: "first" is up and "second" is
  // queued, which gives 1.
  EXPECT_EQ(layer->Waiting(), 1u);
  Tap(ButtonAt(0));
  ASSERT_TRUE(layer->IsShowing());
  EXPECT_EQ(layer->Current()->title, "second");
  PressBack();  // one press closes one dialog
  // PressBack runs three frames on a single key press, so "third" has frames in which it could
  // wrongly take the press meant for "second".
  ASSERT_TRUE(layer->IsShowing());
  EXPECT_EQ(layer->Current()->title, "third");
  Tap(ButtonAt(0));
  EXPECT_FALSE(layer->IsShowing());
  EXPECT_EQ(events, (std::vector<std::string>{"first A1", "second dismissed", "third A1"}));
}

TEST_F(AlertDialogTest, ASceneChangeDismissesWhatIsUpAndWhatWaits) {
  layer->Show(Noting("a", 1));
  layer->Show(Noting("b", 2));
  Step();
  world.LoadScene("Other");
  Step(2);
  // The queued dialog is dismissed too, though it never came up, so its owner still hears back.
  // The order is that of the Show calls.
  EXPECT_EQ(events, (std::vector<std::string>{"a dismissed", "b dismissed"}));
  EXPECT_FALSE(layer->IsShowing());
  // The layer itself stays for the next scene's dialogs.
  EXPECT_EQ(AlertDialogLayer::Get(), layer);
  layer->Show(Noting("c", 1));
  Step();
  Tap(ButtonAt(0));
  EXPECT_EQ(events.back(), "c A1");
}

TEST_F(AlertDialogTest, ManyAnswersAreLaidOutInRowsOnScreenAndTheRestCappedWithALogLine) {
  test_support::LogCapture log;
  // Two answers more than the limit: with the 9 named in the log line, 11 are asked for and 9 get
  // a button.
  layer->Show(Noting("d", static_cast<int>(AlertDialogLayer::kMaxButtons) + 2));
  Step();
  ASSERT_EQ(layer->Buttons().size(), AlertDialogLayer::kMaxButtons);
  EXPECT_TRUE(log.Contains("only the first 9")) << log.Text();
  std::vector<Vec2> seen;
  for (size_t i = 0; i < layer->Buttons().size(); ++i) {
    Vec2 p = ButtonAt(i);
    EXPECT_TRUE(p.x > 0 && p.x < 540 && p.y > 0 && p.y < 960) << i;
    // Each centre is compared with all the earlier ones, so every pair is covered and no two
    // buttons may share a spot.
    for (Vec2 q : seen) EXPECT_GT(Vec2::Distance(p, q), 50.0f) << i;
    seen.push_back(p);
  }
  // Index 7 is the eighth answer, which shows that a button further down the rows still runs its
  // own action.
  Tap(ButtonAt(7));
  EXPECT_EQ(events, (std::vector<std::string>{"d A8"}));
}

TEST_F(AlertDialogTest, TheAndroidServiceMapsTheRecordAndOtherPlatformsShowNothing) {
  using namespace Common::Dialogs;
  int answered = 0, dismissed = 0;
  auto record = [&] {
    // Each call builds a fresh record. The counters are captured by reference, which holds because
    // they live until the end of the test.
    return MobileSystemDialog("T", "B", {{"Yes", [&] { ++answered; }}, {"No"}}, [&] { ++dismissed; });
  };
  Common::AppPlatform::Set(Common::RuntimePlatform::IPhonePlayer);
  // Off Android the Android service must leave the layer idle, just as the default service does.
  AndroidSystemDialogService().Show(record());
  DefaultSystemDialogService().Show(record());
  Step();
  EXPECT_FALSE(layer->IsShowing());

  Common::AppPlatform::Set(Common::RuntimePlatform::Android);
  AndroidSystemDialogService().Show(record());
  Step();
  ASSERT_TRUE(layer->IsShowing());
  EXPECT_EQ(layer->Current()->title, "T");
  EXPECT_EQ(layer->Current()->message, "B");
  ASSERT_EQ(layer->Buttons().size(), 2u);
  Tap(ButtonAt(1));  // "No" has no action
  // A sum of 0 means that neither ran: an answer without an action is not turned into a dismissal.
  EXPECT_EQ(answered + dismissed, 0);
  AndroidSystemDialogService().Show(record());
  Step();
  Tap(ButtonAt(0));
  EXPECT_EQ(answered, 1);
  EXPECT_EQ(dismissed, 0);
}

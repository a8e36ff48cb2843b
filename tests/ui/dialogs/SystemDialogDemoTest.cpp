/*
 * Runs the demo screen end to end: a tap on one of its three buttons goes through the injected
 * dialog service to the alert layer, and the answer or dismissal comes back as a log line. The
 * fixture binds the service before loading the scene, and the tests compute where the demo's
 * buttons should be rather than asking the demo.
 */
#include "ui/dialogs/SystemDialogDemo.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/di/Context.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/uikit/UIManager.h"
#include "support/LogCapture.h"
#include "ui/dialogs/AlertDialogLayer.h"
#include "ui/dialogs/AndroidSystemDialogService.h"

using namespace engine;
using namespace Common::Dialogs;

namespace {

constexpr int kWidth = 600, kHeight = 1000;

class SystemDialogDemoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::SetSize(kWidth, kHeight);
    Input::Install(world);
    UIManager::Install(world);
    // The service is bound to its interface, and this implementation hands the dialogs to the
    // AlertDialogLayer that the tests inspect.
    di::ContextRunner::Attach([](di::Container& c) { c.BindAs<AndroidSystemDialogService, ISystemDialogService>(); });
    world.RegisterScene("Demo", [] {
      GameObject* go = CreateGameObject("Demo");
      go->AddComponent<SystemDialogDemo>();
      go->AddComponent<di::SceneContext>();
    });
    world.LoadScene("Demo");
    Step(2);
  }
  void TearDown() override { di::ContextRunner::Detach(); }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.Step(1.0 / 60);
  }
  void Tap(Vec2 at) {
    Input::PointerDown(0, at);
    Step();
    Input::PointerUp(0, at);
    Step();
  }
  // The middle of demo button `i` (0 to 2), where the layout puts it, from the screen's top.
  static Vec2 DemoButton(int i) {
    // The layout measures from the top while screen y grows upwards, hence the subtraction. Button
    // 0 has its middle at x = (0.1 + 0.175) * 600 = 165 and y = 1000 - (0.05 + 0.075) * 1000 =
    // 875; button 1 is at y = 700.
    const float tops[] = {0.05f, 0.225f, 0.4f};
    return {(0.1f + 0.35f / 2) * kWidth, kHeight - (tops[i] + 0.15f / 2) * kHeight};
  }
  Vec2 AnswerAt(size_t index) const {
    AlertDialogLayer* layer = AlertDialogLayer::Get();
    for (Camera* cam : Camera::AllCameras())
      if (cam->depth == AlertDialogLayer::kCameraDepth) {
        Vec3 p = cam->WorldToScreenPoint(layer->Buttons().at(index)->transform()->position());
        return {p.x, p.y};
      }
    return {};
  }
  World world;
};

}  // namespace

TEST_F(SystemDialogDemoTest, EachButtonShowsItsDialogAndTheAnswersAndDismissalAreLogged) {
  test_support::LogCapture log;
  for (int answers = 1; answers <= 3; ++answers) {
    Tap(DemoButton(answers - 1));
    AlertDialogLayer* layer = AlertDialogLayer::Get();
    ASSERT_TRUE(layer->IsShowing()) << answers;
    EXPECT_EQ(layer->Current()->title, "Dialog title");
    EXPECT_EQ(layer->Current()->message, "Dialog body");
    ASSERT_EQ(layer->Buttons().size(), static_cast<size_t>(answers));
    for (int i = 0; i < answers; ++i) EXPECT_EQ(layer->Current()->actions[i].label, "Answer " + std::to_string(i + 1));
    // Taps the last answer of each dialog, so rounds 1, 2 and 3 log "Answer 1", "Answer 2" and
    // "Answer 3" once each.
    Tap(AnswerAt(static_cast<size_t>(answers - 1)));
    EXPECT_EQ(log.Count("Answer " + std::to_string(answers) + " click"), 1) << log.Text();
  }
  Tap(DemoButton(1));
  Input::Key(KeyCode::Escape, true);
  Step();
  Input::Key(KeyCode::Escape, false);
  Step();
  EXPECT_EQ(log.Count("dissmis"), 1) << log.Text();
  // The three clicks are those of the loop; closing by the back key must not add a fourth.
  EXPECT_EQ(log.Count(" click"), 3);
}

TEST_F(SystemDialogDemoTest, TheButtonsGoWhileTheDemoIsInactive) {
  auto* demo = world.FindObjectOfType<SystemDialogDemo>();
  ASSERT_NE(demo, nullptr);
  EXPECT_EQ(demo->Buttons().size(), 3u);
  demo->SetEnabled(false);
  Step();
  EXPECT_TRUE(demo->Buttons().empty());
  // Aims at the spot where the button was, to show that nothing there still reacts.
  Tap(DemoButton(0));
  EXPECT_FALSE(AlertDialogLayer::Get()->IsShowing());
  demo->SetEnabled(true);
  Step();
  Tap(DemoButton(0));
  EXPECT_TRUE(AlertDialogLayer::Get()->IsShowing());
}

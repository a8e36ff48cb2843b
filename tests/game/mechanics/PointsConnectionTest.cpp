/*
 * Drives a connect-the-dots figure through its public calls and checks its progress, its events
 * and the scale of its dots. Most tests call the set's Connect directly; the last one sends
 * pointer events through the input component, which finds the dots with colliders and offers them
 * to the same set. The order is the same throughout: wire the fields, step the world, start the
 * stroking, then connect dots. Connect takes effect inside the call, while show-in, pulses, keys
 * and pointer input need frames to be stepped.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Screen.h"
#include "engine/render/SlicedSpriteRenderer.h"
#include "engine/uikit/UIItem.h"
#include "engine/uikit/UIManager.h"
#include "game/mechanics/pointsconnection/LineRendererPointsConnectionSegment.h"
#include "game/mechanics/pointsconnection/PointsConnectionDemoController.h"
#include "game/mechanics/pointsconnection/PointsConnectionInput.h"
#include "game/mechanics/pointsconnection/PointsConnectionSegment.h"
#include "game/mechanics/pointsconnection/PointsConnectionSet.h"
#include "support/LogCapture.h"

namespace {
using namespace GameMechanicsStorage::PointsConnection;
using engine::Vec3;
using State = PointsConnectionSegmentState;

constexpr double kFrame = 1.0 / 60;

// A figure of `n` line-renderer dots one unit apart along x, each with a scaled look.
struct Figure {
  // The set and the dots below are raw pointers to objects created through this world, so they are
  // usable only as long as the figure lives.
  engine::World world;
  PointsConnectionSet* set = nullptr;
  std::vector<LineRendererPointsConnectionSegment*> dots;
  // The connection that finishes the figure raises the completed event alone, so a circled figure
  // of 4 dots ends with connected at 3 and completed at 1.
  int connected = 0, completed = 0;

  // Fields are filled and handlers attached before the single frame at the end, so no frame runs
  // on a half-wired set. With n = 0 the loop is skipped and the set keeps an empty segment list.
  explicit Figure(int n, bool circled = true) {
    engine::GameObject* root = world.CreateGameObject("set");
    set = root->AddComponent<PointsConnectionSet>();
    set->_isCircled = circled;
    // The three states get different scales so that a test can tell from the scale alone which
    // state a dot is in.
    set->_inactiveState._scale = 0.5f;
    set->_waitingForConnectState._scale = 2;
    set->_connectedState._scale = 1;
    set->_segmentsParent = world.CreateGameObject("dots", root->transform());
    for (int i = 0; i < n; ++i) {
      engine::GameObject* go = world.CreateGameObject("dot", set->_segmentsParent->transform());
      go->transform()->SetPosition({static_cast<float>(i), 0, 0});
      auto* line = go->AddComponent<engine::LineRenderer>();
      // The second position, index 1, is the end of the line that follows the finger; the tests
      // read it back.
      line->SetPositionCount(2);
      auto* dot = go->AddComponent<LineRendererPointsConnectionSegment>();
      dot->_lineRenderer = line;
      // The look is a child with its own scale. State scales and pulses act on it, while the
      // show-in scales the dot's own transform, so the two can be checked apart.
      dot->_parentSprite = world.CreateGameObject("look", go->transform())->transform();
      set->_segments.push_back(dot);
      dots.push_back(dot);
    }
    // The handlers capture this, so a Figure has to stay where it was built: a copy or a move
    // would leave them counting into the old object.
    set->OnSegmentConnected += [this] { ++connected; };
    set->OnSetCompleted += [this] { ++completed; };
    world.Step(kFrame);
  }
  // Time becomes a whole number of frames by rounding: 0.05 s is 3 frames. Truncating could lose a
  // frame when the division lands just below a whole number.
  void Steps(double seconds) {
    for (int i = 0; i < static_cast<int>(std::lround(seconds / kFrame)); ++i) world.Step(kFrame);
  }
};

TEST(PointsConnectionSetTest, InOrderTouchesFinishCircledAndOpenFiguresWithTheRightNumberOfConnections) {
  struct Case {
    bool circled;
    int connections;  // touches needed to finish 4 dots
  };
  // A circled figure has to come back to its first dot, which adds one connection: 1, 2, 3, 0
  // against 1, 2, 3 for the open one.
  for (const Case& c : {Case{true, 4}, Case{false, 3}}) {
    Figure f(4, c.circled);
    f.set->StartStroking(false);
    EXPECT_FLOAT_EQ(f.set->GetStrokeStatus(), 0.25f) << "the first dot counts as connected";
    EXPECT_EQ(f.dots[1]->GetState(), State::WaitingForConnect);
    for (int k = 1; k <= c.connections; ++k) {
      EXPECT_FALSE(f.set->IsComplete()) << c.circled << " " << k;
      // The remainder wraps the fourth touch of the circled case to dot 0; the open case stops at
      // k = 3 and doesn't reach the wrap.
      f.set->Connect(f.dots[static_cast<size_t>(k % 4)]);
    }
    EXPECT_TRUE(f.set->IsComplete()) << c.circled;
    EXPECT_EQ(f.connected, c.connections - 1) << "every connection but the finishing one";
    EXPECT_EQ(f.completed, 1);
    EXPECT_FALSE(f.set->IsStrokingActive());
    EXPECT_FALSE(f.set->SegmentsParent()->activeSelf()) << "the dots hide";
    EXPECT_FLOAT_EQ(f.set->GetStrokeStatus(), 1.0f);
  }
}

TEST(PointsConnectionSetTest, DotsOutOfOrderOrWhileNotDrawingAreIgnored) {
  Figure f(4);
  f.set->Connect(f.dots[1]);  // before the start
  f.set->StartStroking(false);
  // The current index is 0, so dot 1 is the next one. Dots 2 and 3 skip ahead and dot 0 is already
  // connected; all three must leave the index and the event count alone.
  f.set->Connect(f.dots[2]);
  f.set->Connect(f.dots[3]);
  f.set->Connect(f.dots[0]);
  EXPECT_EQ(f.set->CurrentIndex(), 0);
  EXPECT_EQ(f.connected, 0);
  f.set->StopStroking();
  f.set->Connect(f.dots[1]);
  EXPECT_EQ(f.connected, 0) << "drawing is off";
  // Turning the drawing on again keeps the progress, unlike StartStroking, so dot 1 is still the
  // one expected.
  f.set->SetStrokingState(true);
  f.set->Connect(f.dots[1]);
  EXPECT_EQ(f.set->CurrentIndex(), 1);
  EXPECT_EQ(f.connected, 1);
}

TEST(PointsConnectionSetTest, AFigureWithoutDotsEndsAtOnce) {
  // Created before the figure so that a warning from any step of the setup or the start is
  // captured.
  test_support::LogCapture log(engine::LogLevel::Warning);
  Figure f(0);
  // The show-in is asked for, yet completion is checked without stepping a frame: an empty figure
  // finishes inside this call.
  f.set->StartStroking(true);
  EXPECT_TRUE(f.set->IsComplete());
  EXPECT_EQ(f.completed, 1);
  EXPECT_TRUE(log.Contains("has no dots")) << log.Text();
}

TEST(PointsConnectionSetTest, TheShowInPopsTheDotsOneByOneThenStartsDrawing) {
  Figure f(3);
  int shown = 0;
  // Despite its name, this event is counted here at the end of the show-in, before any dot has
  // been touched.
  f.set->OnStrokingCompleted += [&] { ++shown; };
  f.set->StartStroking(true);
  EXPECT_FALSE(f.set->IsStrokingActive());
  f.Steps(0.05);
  EXPECT_FLOAT_EQ(f.dots[2]->transform()->localScale().x, 0) << "the last dot waits its turn";
  // Together with the 0.05 s above, 0.65 s have passed, by which time the three pops are over and
  // the drawing is on.
  f.Steps(3 * 0.1 + 0.25 + 0.05);
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(f.set->IsStrokingActive());
  EXPECT_EQ(f.dots[0]->GetState(), State::Connected);
  EXPECT_NEAR(f.dots[2]->transform()->localScale().x, 1, 1e-4);
}

// With the defaults a waiting dot swells once, rests, then swells twice back to back.
TEST(PointsConnectionSetTest, AWaitingDotPulsesOnTheForwardBackwardTimeline) {
  Figure f(3);
  f.set->StartStroking(false);
  f.Steps(0.3);  // the state change and the pulse's start delay
  engine::Transform* look = f.dots[1]->ParentSprite();
  struct Sample {
    double at;  // seconds into the pulse
    float scale;
  };
  // The waiting scale is 2, the pulse 1.2 times that.
  double now = 0;
  for (const Sample& s :
       {Sample{0.5, 2.4f}, Sample{1.5, 2}, Sample{2.5, 2}, Sample{3.5, 2.4f}, Sample{4.5, 2.4f}, Sample{6, 2}}) {
    // The sample times count from the start of the pulse, so the step is the difference to the
    // previous one: from 0.5 to 1.5 it advances 60 frames.
    f.Steps(s.at - now);
    now = s.at;
    // The swell adds 0.4 to the scale. A tolerance of 0.05 forgives an offset of a frame or so but
    // still fails on a missing or extra swell.
    EXPECT_NEAR(look->localScale().x, s.scale, 0.05) << "at " << s.at;
  }
  // Switched off before the connection that makes dot 2 the waiting one, so that dot enters its
  // state with pulsing already disabled.
  f.set->IsPulse = false;
  f.set->Connect(f.dots[1]);
  f.Steps(0.5);
  EXPECT_FALSE(f.dots[2]->IsPulsing()) << "no pulse without IsPulse";
  EXPECT_NEAR(f.dots[2]->ParentSprite()->localScale().x, 2, 1e-3) << "the state still sets the scale";
}

// The two dot kinds: the line reaches the finger, is fixed on the next dot and collapses on release.
TEST(PointsConnectionSegmentTest, BothLineKindsReachTheFingerAndCollapseOnRelease) {
  Figure f(2, false);
  f.set->StartStroking(false);
  engine::LineRenderer* line = f.dots[0]->_lineRenderer;
  f.set->SetDrawingPos({0.5f, 2, -10});
  // The finger's depth of -10 is dropped and the end stays at the dot's depth.
  EXPECT_EQ(line->GetPosition(1), Vec3(0.5f, 2, 0));
  f.set->ReleaseDrawing();
  EXPECT_EQ(line->GetPosition(1), Vec3(0, 0, 0));

  engine::World world;
  engine::GameObject* dotObject = world.CreateGameObject("dot");
  dotObject->transform()->SetPosition({1, 1, 0});
  engine::GameObject* lineObject = world.CreateGameObject("line", dotObject->transform());
  // The line's size is measured in its own scaled space: 5 world units at a scale of 0.01 need a
  // height of 5 / 0.01 = 500.
  lineObject->transform()->SetLocalScale({0.01f, 0.01f, 1});
  auto* sliced = lineObject->AddComponent<engine::SlicedSpriteRenderer>();
  sliced->size = {20, 0};
  auto* dot = dotObject->AddComponent<PointsConnectionSegment>();
  dot->_connectingLineSprite = sliced;
  dot->_connectingLineTransform = lineObject->transform();
  // The offset in the plane is (3, 4), length 5. Counting the depth of -3 as well would give about
  // 5.83 and a line that is too long.
  dot->SetTarget({4, 5, -3});  // 5 units away, at the line's depth
  EXPECT_NEAR(sliced->size.y, 500, 1e-3);
  EXPECT_NEAR(sliced->size.x, 20, 1e-6) << "width kept";
  // The direction expected is the offset divided by its length, (3, 4) / 5 = (0.6, 0.8).
  const Vec3 down = lineObject->transform()->rotation() * Vec3{0, -1, 0};
  EXPECT_NEAR(down.x, 0.6f, 1e-4);
  EXPECT_NEAR(down.y, 0.8f, 1e-4) << "the sprite grows along the negative up axis towards the target";
  dot->DisableLine();
  EXPECT_FLOAT_EQ(sliced->size.y, 0);
}

TEST(PointsConnectionDemoTest, TheFinishedFigureEndsTheGame) {
  Figure f(2);
  auto* demo = f.world.CreateGameObject("demo")->AddComponent<PointsConnectionDemoController>();
  demo->_pointsConnectionSet = f.set;
  // Nothing here calls StartStroking: the controller starts the figure itself, and one second is
  // enough for the two dots to show in.
  f.Steps(1.0);
  EXPECT_EQ(demo->CurrentGameState(), GameMechanicsStorage::GameState::start);
  ASSERT_TRUE(f.set->IsStrokingActive());
  f.set->Connect(f.dots[1]);
  f.set->Connect(f.dots[0]);
  // Read without another frame, so the game state has to change inside the finishing Connect.
  EXPECT_EQ(demo->CurrentGameState(), GameMechanicsStorage::GameState::end);
}

}  // namespace

namespace {
using namespace GameMechanicsStorage::PointsConnection;

// The keys for trying the demo out: W stops the drawing, E turns it on again, Q shows the figure
// again from its first dot.
TEST(PointsConnectionDemoTest, TheTryOutKeysStopContinueAndRestartTheFigure) {
  Figure f(3);
  engine::Input::Install(f.world);
  auto* demo = f.world.CreateGameObject("demo")->AddComponent<PointsConnectionDemoController>();
  demo->_pointsConnectionSet = f.set;
  f.Steps(1.0);
  // Moving on to dot 1 first makes a restart distinguishable from a mere resume, which would keep
  // the index at 1.
  f.set->Connect(f.dots[1]);
  ASSERT_EQ(f.set->CurrentIndex(), 1);
  // Press and release get a frame each, so the controller sees the key go down and up again before
  // the next tap.
  auto tap = [&](engine::KeyCode key) {
    engine::Input::Key(key, true);
    f.world.Step(kFrame);
    engine::Input::Key(key, false);
    f.world.Step(kFrame);
  };
  tap(engine::KeyCode::W);
  EXPECT_FALSE(f.set->IsStrokingActive());
  tap(engine::KeyCode::E);
  EXPECT_TRUE(f.set->IsStrokingActive());
  tap(engine::KeyCode::Q);
  EXPECT_FALSE(f.set->IsStrokingActive()) << "showing in again";
  EXPECT_EQ(f.dots[1]->GetState(), PointsConnectionSegmentState::Inactive);
  f.Steps(1.0);
  EXPECT_EQ(f.set->CurrentIndex(), 0);
  EXPECT_EQ(f.dots[1]->GetState(), PointsConnectionSegmentState::WaitingForConnect);
}
}  // namespace

namespace {
using namespace GameMechanicsStorage::PointsConnection;

// The finger through the input component: a 200x200 screen, 20 pixels a unit, world (0, 0) in its
// middle. Three dots stacked under one spot are offered nearest first, each joined only if it is
// the next dot when its turn comes.
TEST(PointsConnectionInputTest, DotsUnderTheFingerAreOfferedNearestFirst) {
  struct Case {
    float z1, z2, z3;  // depths of dots 1..3, all at (1, 0)
    int indexAfterOneFrame;
  };
  // The camera looks along +z from -10, so a smaller depth is nearer. Depths 0, 0.5, 1 offer dots
  // 1, 2, 3 and all join, giving index 3. Depths 1, 0.5, 0 offer 3 and 2 first, which are refused,
  // and then 1, giving index 1.
  for (const Case& c : {Case{0, 0.5f, 1, 3}, Case{1, 0.5f, 0, 1}}) {
    Figure f(4);
    engine::Screen::SetSize(200, 200);
    engine::Input::Install(f.world);
    engine::UIManager::Install(f.world);
    engine::GameObject* camObj = f.world.CreateGameObject("camera");
    camObj->transform()->SetPosition({0, 0, -10});
    auto* cam = camObj->AddComponent<engine::Camera>();
    f.set->SetCamera(cam);
    const float depths[] = {0, c.z1, c.z2, c.z3};
    for (size_t i = 0; i < 4; ++i) {
      f.dots[i]->transform()->SetPosition(i == 0 ? Vec3{-3, 0, 0} : Vec3{1, 0, depths[i]});
      f.dots[i]->gameObject()->SetLayer(12);
      // The spheres overlap, but their front faces stay 0.5 apart in depth, at -0.4, 0.1 and 0.6,
      // so the nearest-first order is unambiguous.
      f.dots[i]->gameObject()->AddComponent<engine::SphereCollider>()->radius = 0.4f;
    }
    engine::GameObject* area = f.world.CreateGameObject("area");
    area->transform()->SetPosition({0, 0, -1});
    area->AddComponent<engine::BoxCollider>()->size = {20, 20, 0.1f};
    area->SetActive(false);  // its fields are set before it wakes, as a scene builds it
    auto* input = area->AddComponent<PointsConnectionInput>();
    input->_uiItem = area->AddComponent<engine::UIItem>();
    input->_strokeSet = f.set;
    // The mask matches the dots' layer. The area lies in front of them at z = -1 and isn't put on
    // that layer.
    input->_layerMask = 1u << 12;
    area->SetActive(true);
    f.world.Step(kFrame);
    f.set->StartStroking(false);

    engine::Input::PointerDown(0, {60, 120});  // world (-2, 1): no dot there
    f.world.Step(kFrame);
    ASSERT_TRUE(input->IsPressed());
    // Line positions are relative to the dot: the finger at (-2, 1) seen from dot 0 at (-3, 0)
    // gives (1, 1).
    const Vec3 reach = f.dots[0]->_lineRenderer->GetPosition(1);
    EXPECT_NEAR(reach.x, 1, 1e-5) << "the line reaches the finger";
    EXPECT_NEAR(reach.y, 1, 1e-5);
    engine::Input::PointerMove(0, {120, 100});
    // A single frame has to handle the whole stack; the first case goes from index 0 to 3 in it.
    f.world.Step(kFrame);
    EXPECT_EQ(f.set->CurrentIndex(), c.indexAfterOneFrame) << c.z1;
    engine::Input::PointerUp(0, {120, 100});
    f.world.Step(kFrame);
    EXPECT_FALSE(input->IsPressed());
  }
}
}  // namespace

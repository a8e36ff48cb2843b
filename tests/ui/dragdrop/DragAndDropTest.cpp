/*
 * Drags and taps test pieces over box targets with a simulated pointer and checks where they end
 * up. The small subclasses turn the abstract items' hooks into lines of one shared log, so a test
 * can compare the whole sequence of events. A piece carries id 7 and a target takes it only if its
 * set holds that id. Tests place the targets first, then the piece, then run a gesture frame by
 * frame.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/input/InputBlockManager.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/uikit/UIDragItem.h"
#include "engine/uikit/UIManager.h"
#include "support/LogCapture.h"
#include "ui/dragdrop/AbstractDragAndClickItem.h"
#include "ui/dragdrop/AbstractDragAndClickItem2.h"
#include "ui/dragdrop/AbstractDragAndDropItem.h"

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {
constexpr double kFrame = 1.0 / 60;

// A target with an empty set refuses everything. Tests may change the set between two gestures,
// since it is read again at each comparison.
class Target : public AbstractDragAndDropTarget<int> {
 public:
  std::set<int> accepts;
  bool Compare(int id) override { return accepts.count(id) > 0; }
};

struct Log {
  std::vector<std::string> lines;
  void Add(const std::string& s) { lines.push_back(s); }
};

// The hooks use the log without a null check, so it must be set before the piece can be dragged;
// MakePiece does so before Awake runs.
class Piece : public AbstractDragAndDropItem<int, Target> {
 public:
  Log* log = nullptr;
  int id = 7;
  Vec3 home{-3, -3, 0};

 protected:
  int _id() const override { return id; }
  Vec3 GetOriginPos() const override { return home; }
  void OnTargetPlace(Target* t) override { log->Add("placed " + t->gameObject()->name()); }
  void SoundWrongPlace() override { log->Add("wrong place"); }
  void StartDrag() override { log->Add("start"); }
};

// Has a target it knows in advance, which a tap can reach without that target lying under the
// finger. StartDrag is not overridden, so its drags log no "start" line.
class TapPiece : public AbstractDragAndClickItem2<int, Target> {
 public:
  Log* log = nullptr;
  Target* target = nullptr;
  Vec3 home{-3, -3, 0};

 protected:
  int _id() const override { return 7; }
  Vec3 GetOriginPos() const override { return home; }
  Target* GetTarget() override { return target; }
  void ClickAction(Target* t) override { log->Add("tap " + t->gameObject()->name()); }
  void OnTargetPlace(Target* t) override { log->Add("placed " + t->gameObject()->name()); }
  void SoundWrongPlace() override { log->Add("wrong place"); }
};

class SelfDragPiece : public AbstractDragAndClickItem<int, Target> {
 public:
  Log* log = nullptr;
  Target* tapTarget = nullptr;

 protected:
  int _id() const override { return 7; }
  Target* _target() const override { return tapTarget; }
  void OnTargetPlace(Target* t) override { log->Add("placed " + t->gameObject()->name()); }
  void OnTargetPlaceFailed() override {
    log->Add("failed");
    // The override only puts a log line in front; the base class must still handle the failure
    // itself.
    AbstractDragAndClickItem::OnTargetPlaceFailed();
  }
};

// A 100 x 100 screen over 10 x 10 world units centred on 0; a unit is 10 pixels.
class DragAndDropTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Screen::SetSize(100, 100);
    engine::Input::Install(world);
    engine::UIManager::Install(world);
    GameObject* cam = world.CreateGameObject("Camera");
    cam->transform()->SetPosition({0, 0, -10});
    cam->AddComponent<engine::Camera>()->orthographicSize = 5;
  }

  // Inverse of the camera set up above, with z ignored: world (3, 0) becomes pixel (80, 50).
  static Vec2 ScreenOf(Vec3 world) { return {(world.x + 5) * 10, (world.y + 5) * 10}; }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step(kFrame);
  }
  // Down on `from`, along to `to` over a few frames, up there.
  void Drag(Vec3 from, Vec3 to, int frames = 6) {
    engine::Input::PointerDown(0, ScreenOf(from));
    Frames(1);
    for (int i = 1; i <= frames; ++i) {
      // The last step lands exactly on the end point. Without the cast to float the division would
      // be between integers and give 0 until that step. From x = -3 to 3 in 6 frames the finger
      // moves one unit a frame.
      engine::Input::PointerMove(0, ScreenOf(from + (to - from) * (static_cast<float>(i) / frames)));
      Frames(1);
    }
    engine::Input::PointerUp(0, ScreenOf(to));
    Frames(1);
  }
  Target* MakeTarget(const std::string& name, Vec3 at, std::set<int> accepts) {
    GameObject* go = world.CreateGameObject(name);
    go->transform()->SetPosition(at);
    go->AddComponent<engine::BoxCollider>()->size = {2, 2, 0.5f};
    go->AddComponent<Target>()->accepts = std::move(accepts);
    return go->GetComponent<Target>();
  }
  template <typename T>
  T* MakePiece(Vec3 at) {
    // Awake waits until the collider, the UI components and the log are all in place, so the piece
    // finds them when it wakes.
    world.BeginDeferAwake();
    GameObject* go = world.CreateGameObject("Piece");
    go->transform()->SetPosition(at);
    go->AddComponent<engine::BoxCollider>()->size = {1, 1, 0.1f};
    go->AddComponent<engine::UIItem>();
    // Only types built on AbstractDragItem get a UIDragItem beside them.
    if constexpr (std::is_base_of_v<AbstractDragItem, T>) go->AddComponent<engine::UIDragItem>();
    T* piece = go->AddComponent<T>();
    piece->log = &log;
    world.EndDeferAwake();
    Frames(1);
    return piece;
  }

  engine::World world;
  Log log;
};
}  // namespace

TEST_F(DragAndDropTest, ADropGoesToTheFirstHitThatAcceptsAndLeavesTheItemLocked) {
  struct Case {
    std::set<int> nearAccepts, farAccepts;
    std::string placed;
  };
  // In the first case the nearer target refuses 7 and the drop passes on to the one behind; in the
  // second both accept and the nearer one wins.
  for (const Case& c : {Case{{1}, {7}, "placed Far"}, Case{{7}, {7}, "placed Near"}}) {
    log.lines.clear();
    Target* nearTarget = MakeTarget("Near", {3, 0, 1}, c.nearAccepts);
    // Further from the camera at z = -10 and shifted a little. At 2 units wide it spans x from 2.2
    // to 4.2, so the drop at x = 3 still hits both targets.
    Target* farTarget = MakeTarget("Far", {3.2f, 0, 2}, c.farAccepts);
    auto* piece = MakePiece<Piece>({-3, -3, 0});
    Drag({-3, -3, 0}, {3, 0, 0});
    EXPECT_EQ(log.lines, (std::vector<std::string>{"start", c.placed}));
    EXPECT_NEAR(piece->transform()->position().x, 3, 0.05);
    EXPECT_FALSE(piece->DragEnabled());
    EXPECT_FALSE(piece->Collider()->enabled());
    // The next case builds its targets at the same places, so these must be gone before it starts.
    for (auto* go : {nearTarget->gameObject(), farTarget->gameObject(), piece->gameObject()})
      world.DestroyImmediate(go);
  }
}

TEST_F(DragAndDropTest, OfTwoTargetComponentsOnOneObjectTheFirstThatAcceptsIsTaken) {
  Target* first = MakeTarget("Zone", {3, 0, 1}, {1});
  // The second component accepts what the first refuses, so the search must not stop at the first
  // Target found on the object.
  first->gameObject()->AddComponent<Target>()->accepts = {7};
  auto* piece = MakePiece<Piece>({-3, -3, 0});
  piece->home = {-3, -3, 0};
  Drag({-3, -3, 0}, {3, 0, 0});
  EXPECT_EQ(log.lines.back(), "placed Zone");
  EXPECT_EQ(log.lines.size(), 2u);
}

TEST_F(DragAndDropTest, AMissFliesHomeUntouchableAndIsTouchableExactlyOnArrival) {
  MakeTarget("Refuses", {3, 0, 1}, {1});
  auto* piece = MakePiece<Piece>({-3, -3, 0});
  Drag({-3, -3, 0}, {3, 0, 0});
  EXPECT_EQ(log.lines, (std::vector<std::string>{"start", "wrong place"}));
  int frames = 0;
  // The limit of 60 frames ends the loop even if the collider never comes back on.
  while (!piece->Collider()->enabled() && frames < 60) {
    EXPECT_FALSE(piece->DragEnabled());
    // While the collider is off the piece must not yet be home; together with the check after the
    // loop, this ties the two moments to the same frame.
    EXPECT_NE(piece->transform()->localPosition(), (Vec3{-3, -3, 0})) << "frame " << frames;
    Frames(1);
    ++frames;
  }
  EXPECT_NEAR(frames, 30, 1);  // 0.5 s, the release frame counting
  EXPECT_EQ(piece->transform()->localPosition(), (Vec3{-3, -3, 0}));
  EXPECT_TRUE(piece->DragEnabled());

  // A grab during a second flight does nothing: the collider is off.
  Drag({-3, -3, 0}, {0, 3, 0});
  // About a third of the 30-frame flight, so the piece is caught in mid-air.
  Frames(10);
  log.lines.clear();
  Vec3 mid = piece->transform()->position();
  Drag(mid, {4, 4, 0});
  EXPECT_TRUE(log.lines.empty());
}

TEST_F(DragAndDropTest, AnUnavailableItemStartsNoDrag) {
  MakeTarget("Takes", {3, 0, 1}, {7});
  auto* piece = MakePiece<Piece>({-3, -3, 0});
  piece->SetAvailability(false);
  Drag({-3, -3, 0}, {3, 0, 0});
  EXPECT_TRUE(log.lines.empty());
  EXPECT_EQ(piece->transform()->position(), (Vec3{-3, -3, 0}));
}

TEST_F(DragAndDropTest, AQuickTapNearHomeCountsAsADropOnTheKnownTarget) {
  Target* known = MakeTarget("Known", {3, 3, 1}, {7});
  MakeTarget("Under", {3, 0, 1}, {7});
  auto* piece = MakePiece<TapPiece>({-3, -3, 0});
  piece->target = known;
  // Moves 0.1 units in four frames in all, press and release included: close to home and far below
  // 0.8 s. "Known" is not under the finger, so it can only come from GetTarget.
  Drag({-3, -3, 0}, {-2.9f, -3, 0}, 2);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"tap Known"}));
  EXPECT_TRUE(piece->DragEnabled());  // not locked on this path

  log.lines.clear();
  Drag({-3, -3, 0}, {3, 0, 0});  // far from home: an ordinary drop
  EXPECT_EQ(log.lines, (std::vector<std::string>{"placed Under"}));

  // Near home but held past 0.8 s: a drop too, which finds nothing there.
  piece->SetDragEnabled(true);
  piece->transform()->SetPosition({-3, -3, 0});
  log.lines.clear();
  engine::Input::PointerDown(0, ScreenOf({-3, -3, 0}));
  // 55 frames at 60 a second are about 0.92 s, past the limit for a tap.
  Frames(55);
  engine::Input::PointerUp(0, ScreenOf({-3, -3, 0}));
  Frames(1);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"wrong place"}));
}

TEST_F(DragAndDropTest, ASelfTrackedItemFollowsTheFingerLiftedAndIsPlacedOrFliesHome) {
  MakeTarget("Takes", {3, 0, 1}, {7});
  auto* piece = MakePiece<SelfDragPiece>({-3, -3, 0});
  engine::Input::PointerDown(0, ScreenOf({-2.8f, -3, 0}));  // grabbed off-centre
  Frames(1);
  EXPECT_TRUE(piece->DragInProgress());
  EXPECT_FLOAT_EQ(piece->transform()->localPosition().z, -10);  // lifted towards the camera
  // The finger holds the piece 0.2 to the right of its centre, so a finger at x = 0.2 puts the
  // centre at 0.
  engine::Input::PointerMove(0, ScreenOf({0.2f, 0, 0}));
  Frames(1);
  EXPECT_NEAR(piece->transform()->position().x, 0, 1e-3);  // keeps the grab offset
  EXPECT_NEAR(piece->transform()->position().y, 0, 1e-3);
  engine::Input::PointerUp(0, ScreenOf({0.2f, 0, 0}));
  Frames(1);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"failed"}));  // nothing under (0, 0)
  Frames(30);
  EXPECT_EQ(piece->transform()->localPosition(), (Vec3{-3, -3, 0}));  // and back down to its z

  log.lines.clear();
  Drag({-3, -3, 0}, {3, 0, 0});
  EXPECT_EQ(log.lines, (std::vector<std::string>{"placed Takes"}));

  test_support::LogCapture info;
  piece->SetDragEnabled(false);
  piece->transform()->SetLocalPosition({-3, -3, 0});
  Drag({-3, -3, 0}, {0, 0, 0});
  // One line for the whole gesture, not one for each frame the finger moves.
  EXPECT_EQ(info.Lines(), (std::vector<std::string>{"drag restricted"}));
  // The single entry is still the "placed Takes" from before: the refused drag added nothing.
  EXPECT_EQ(log.lines.size(), 1u);
}

TEST_F(DragAndDropTest, ATapOnASelfTrackedItemGoesToItsTargetWhenItAccepts) {
  Target* tapTarget = MakeTarget("Tapped", {3, 3, 1}, {1});
  auto* piece = MakePiece<SelfDragPiece>({-3, -3, 0});
  piece->tapTarget = tapTarget;
  // Start and end are the same point, so this is a tap, and the target it goes to is the piece's
  // own, not one under the finger.
  Drag({-3, -3, 0}, {-3, -3, 0}, 1);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"failed"}));
  tapTarget->accepts = {7};
  log.lines.clear();
  // Longer than the 30-frame flight home after the failed tap, so the piece is at rest and can be
  // touched again.
  Frames(40);
  Drag({-3, -3, 0}, {-3, -3, 0}, 1);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"placed Tapped"}));
}

/*
 * Drives UI items with simulated fingers and compares the events they raise, in order, with an
 * expected log. A finger position goes into Input, a world step lets the UI react, and the cameras
 * and box colliders decide which item is hit. Items made by Item append "name.down", "name.click"
 * and "name.release" to the shared log, so tests that tap repeatedly clear it in between. The
 * later tests add drag and tween components to a pressed item and check its position or scale
 * instead.
 */
#include "engine/uikit/UIItem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/uikit/UIDragItem.h"
#include "engine/uikit/UIManager.h"
#include "engine/uikit/UITweenItem.h"

namespace engine {
namespace {

constexpr double kDt = 1.0 / 60;
constexpr int kPopupLayer = 8;

// A 1000 x 2000 screen over a camera that shows 10 x 20 units: 100 pixels a unit, (500, 1000) is
// the world origin.
class UIItemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::SetSize(1000, 2000);
    Input::Install(world);
    UIManager::Install(world);
    camera = MakeCamera("main", 0, ~0u);
  }
  Camera* MakeCamera(const char* name, float depth, uint32_t mask) {
    GameObject* go = world.CreateGameObject(name);
    // Items sit around z = 0, so a smaller z is nearer to this camera and in front of the others.
    go->transform()->SetPosition({0, 0, -10});
    auto* cam = go->AddComponent<Camera>();
    // Half the visible height: 10 gives 20 units over 2000 pixels, and the 1:2 screen makes that
    // 10 units wide.
    cam->orthographicSize = 10;
    cam->depth = depth;
    cam->cullingMask = mask;
    return cam;
  }
  // A 2 x 2 unit item at (x, y): screen pixels (x*100 + 400 .. x*100 + 600, ...).
  UIItem* Item(const char* name, float x = 0, float y = 0, int layer = layers::kUI) {
    GameObject* go = world.CreateGameObject(name);
    go->transform()->SetPosition({x, y, 0});
    go->SetLayer(layer);
    go->AddComponent<BoxCollider>()->size = {2, 2, 1};
    auto* item = go->AddComponent<UIItem>();
    // The lambdas keep the pointer, not a copy of the text, so name must outlive the item, as
    // string literals do.
    item->OnDown.Add([this, name] { log.push_back(std::string(name) + ".down"); });
    item->OnClick.Add([this, name] { log.push_back(std::string(name) + ".click"); });
    item->OnRelease.Add([this, name] { log.push_back(std::string(name) + ".release"); });
    return item;
  }
  // Down, move and up get a frame each, so the UI sees them one after the other.
  void Tap(Vec2 down, Vec2 up) {
    Input::PointerDown(0, down);
    world.Step(kDt);
    Input::PointerMove(0, up);
    world.Step(kDt);
    Input::PointerUp(0, up);
    world.Step(kDt);
  }
  using Log = std::vector<std::string>;

  World world;
  Camera* camera = nullptr;
  Log log;
};

TEST_F(UIItemTest, ClickOnlyWhenTheFingerLiftsOverTheItem) {
  struct Case {
    const char* what;
    Vec2 down, up;
    Log expected;
  };
  // "b" covers pixels 400 to 600 across and 900 to 1100 up; "other", 4 units higher, covers 1300
  // to 1500. So 800 across is outside both, and 500, 1400 is on "other". The item pressed first
  // owns the finger: lifting over "b" gives "b" nothing.
  const Case cases[] = {
      {"tap on it", {500, 1000}, {550, 1050}, {"b.down", "b.click", "b.release"}},
      {"slid off", {500, 1000}, {800, 1000}, {"b.down", "b.release"}},
      {"down elsewhere, lifted on it", {800, 1000}, {500, 1000}, {}},
      {"down on the other item", {500, 1400}, {500, 1000}, {"other.down", "other.release"}},
  };
  Item("b");
  Item("other", 0, 4);
  for (const Case& c : cases) {
    log.clear();
    Tap(c.down, c.up);
    EXPECT_EQ(log, c.expected) << c.what;
  }
}

TEST_F(UIItemTest, NothingWhileInputIsOffAndAHeldPressEndsWithoutClick) {
  UIItem* b = Item("b");
  UIManager::SetInputEnabled(false);
  Tap({500, 1000}, {500, 1000});
  // Simulated clicks obey the input switch as well as real fingers.
  b->SimulateClick();
  EXPECT_TRUE(log.empty());

  UIManager::SetInputEnabled(true);
  Input::PointerDown(0, {500, 1000});
  world.Step(kDt);
  EXPECT_EQ(log, (Log{"b.down"}));
  UIManager::SetInputEnabled(false);
  // No step lies between the switch and this check: switching input off ends the held press at
  // once.
  EXPECT_EQ(log, (Log{"b.down", "b.release"}));
  EXPECT_FALSE(b->isPressed());
  UIManager::SetInputEnabled(true);  // the finger still down does not press again
  world.Step(kDt);
  Input::PointerUp(0, {500, 1000});
  world.Step(kDt);
  EXPECT_EQ(log, (Log{"b.down", "b.release"}));
}

TEST_F(UIItemTest, FrontColliderSwallowsAndTheHighestCameraDecides) {
  Item("b");
  // A popup camera drawing only its layer, with a screen-wide block collider; the scene camera,
  // asked first by creation, does not draw that layer and would hit the item.
  camera->cullingMask = ~(1u << kPopupLayer);
  MakeCamera("popup", 10, 1u << kPopupLayer);
  GameObject* block = world.CreateGameObject("block");
  block->SetLayer(kPopupLayer);
  // Nearer to the camera than "b" and without a UIItem, so it can stop the tap but raises no
  // event.
  block->transform()->SetPosition({0, 0, -1});
  block->AddComponent<BoxCollider>()->size = {100, 100, 1};
  Tap({500, 1000}, {500, 1000});
  EXPECT_TRUE(log.empty());

  // With the block out of the way, the popup item and "b" lie under the same pixel. The popup
  // camera has the greater depth, so its item alone gets the tap.
  block->GetComponent<BoxCollider>()->SetEnabled(false);
  Item("inPopup", 0, 0, kPopupLayer)->transform()->SetPosition({0, 0, -2});
  Tap({500, 1000}, {500, 1000});
  EXPECT_EQ(log, (Log{"inPopup.down", "inPopup.click", "inPopup.release"}));

  log.clear();
  // "b" still exists and is enabled, but the remaining popup camera does not draw its layer, so
  // the tap finds nothing.
  camera->cullingMask = 0;  // the item's layer drawn by no camera
  world.Destroy(world.Find("inPopup"));
  world.Step(kDt);
  Tap({500, 1000}, {500, 1000});
  EXPECT_TRUE(log.empty());
}

TEST_F(UIItemTest, DisabledOrInactiveItemsGetNothing) {
  UIItem* b = Item("b");
  b->SetEnabled(false);
  Tap({500, 1000}, {500, 1000});
  // Enabled again before the object is deactivated, so that each switch is tested on its own.
  b->SetEnabled(true);
  b->gameObject()->SetActive(false);
  Tap({500, 1000}, {500, 1000});
  EXPECT_TRUE(log.empty());

  // Switched off while held: no more events, even when the finger lifts over it again.
  b->gameObject()->SetActive(true);
  Input::PointerDown(0, {500, 1000});
  world.Step(kDt);
  // Unlike switching input off, disabling the item drops the press without a release event, and
  // enabling it again does not revive the press.
  b->SetEnabled(false);
  b->SetEnabled(true);
  Input::PointerUp(0, {500, 1000});
  world.Step(kDt);
  EXPECT_EQ(log, (Log{"b.down"}));
}

TEST_F(UIItemTest, SimulatedClickRaisesTheWholeTap) {
  UIItem* b = Item("b");
  // Needs no world step: the three events are raised within the call.
  b->SimulateClick();
  EXPECT_EQ(log, (Log{"b.down", "b.click", "b.release"}));
}

TEST_F(UIItemTest, AnItemDestroyedByItsOwnClickRaisesNoMore) {
  UIItem* b = Item("b");
  // Added after the logging handler, so "b.click" is recorded before the item goes. The item is
  // destroyed while its own event is being raised, and the release that would follow must not
  // come.
  b->OnClick.Add([this, b] { world.DestroyImmediate(b->gameObject()); });
  Tap({500, 1000}, {500, 1000});
  EXPECT_EQ(log, (Log{"b.down", "b.click"}));
}

TEST_F(UIItemTest, TwoFingersPressTwoItems) {
  Item("left", -3, 0);
  Item("right", 3, 0);
  Input::PointerDown(0, {200, 1000});
  Input::PointerDown(1, {800, 1000});
  world.Step(kDt);
  Input::PointerUp(1, {800, 1000});
  world.Step(kDt);
  // Finger 0 pressed "left", at 100 to 300 pixels, and lifts over "right", at 700 to 900: "left"
  // gets a release without a click and "right" gets nothing.
  Input::PointerUp(0, {800, 1000});
  world.Step(kDt);
  EXPECT_EQ(log, (Log{"left.down", "right.down", "right.click", "right.release", "left.release"}));
}

TEST_F(UIItemTest, DragItemFollowsTheFingerAtItsGrabOffset) {
  UIItem* b = Item("b");
  // A depth other than 0 shows later that dragging leaves z alone.
  b->transform()->SetPosition({0, 0, 3});
  auto* drag = b->gameObject()->AddComponent<UIDragItem>();
  int drags = 0;
  drag->OnDrag.Add([&] { ++drags; });
  drag->OnRelease.Add([this] { log.push_back("drag.release"); });

  Input::PointerDown(0, {550, 1000});  // grabbed 0.5 right of its centre
  world.Step(kDt);
  EXPECT_TRUE(drag->isDragging());
  // The offset is item centre minus finger: 0 - 0.5 = -0.5. The move below puts the finger at
  // (2.5, 3) in world units, so the item lands at (2, 3).
  EXPECT_NEAR(drag->pointerOffset.x, -0.5f, 1e-4f);
  Input::PointerMove(0, {750, 1300});
  world.Step(kDt);
  Vec3 p = b->transform()->position();
  EXPECT_NEAR(p.x, 2.0f, 1e-4f);
  EXPECT_NEAR(p.y, 3.0f, 1e-4f);
  EXPECT_EQ(p.z, 3.0f);
  EXPECT_EQ(drags, 1);
  world.Step(kDt);
  EXPECT_EQ(drags, 1);  // a still finger is no drag

  Input::PointerUp(0, {750, 1300});
  world.Step(kDt);
  EXPECT_FALSE(drag->isDragging());
  Input::PointerDown(1, {900, 100});  // another finger moves nothing
  world.Step(kDt);
  EXPECT_NEAR(b->transform()->position().x, 2.0f, 1e-4f);
  EXPECT_EQ(log.back(), "drag.release");

  // A disabled drag component leaves the item where it is, though the item is still pressed.
  drag->SetEnabled(false);
  // The item now covers 600 to 800 across and 1200 to 1400 up, so this finger does press it.
  Input::PointerDown(2, {650, 1300});
  world.Step(kDt);
  Input::PointerMove(2, {100, 100});
  world.Step(kDt);
  EXPECT_NEAR(b->transform()->position().x, 2.0f, 1e-4f);
  EXPECT_TRUE(b->isPressed());
}

TEST_F(UIItemTest, TweenItemShrinksWhileHeldAndDisablingRestores) {
  UIItem* b = Item("b");
  // The tween sits on a child without a UIItem, so it has to react to the press on its parent.
  GameObject* art = world.CreateGameObject("art", b->transform());
  // A resting scale other than 1 shows that the press scale multiplies it rather than replacing
  // it.
  art->transform()->SetLocalScale({2, 2, 2});
  auto* tween = art->AddComponent<UITweenItem>();
  tween->tweenDuration = 0;  // instant, so one frame shows it

  Input::PointerDown(0, {500, 1000});
  world.Step(kDt);
  EXPECT_TRUE(tween->pressedLook());
  EXPECT_NEAR(art->transform()->localScale().x, 2 * UITweenItem::kDefaultPressScale, 1e-5f);
  Input::PointerUp(0, {500, 1000});
  world.Step(kDt);
  EXPECT_NEAR(art->transform()->localScale().x, 2.0f, 1e-5f);

  tween->tweenDuration = 1;
  Input::PointerDown(0, {500, 1000});
  for (int i = 0; i < 30; ++i) world.Step(kDt);
  // 30 frames are half of the 1 s tween, so the scale is half-way between resting and pressed.
  EXPECT_NEAR(art->transform()->localScale().x, 2 * (1 - 0.5f * (1 - UITweenItem::kDefaultPressScale)), 0.01f);
  tween->SetEnabled(false);
  // Checked exactly and without a step: disabling in mid-tween puts the resting scale back at
  // once.
  EXPECT_EQ(art->transform()->localScale(), (Vec3{2, 2, 2}));
}

}  // namespace
}  // namespace engine

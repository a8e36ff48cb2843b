#include <gtest/gtest.h>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasButton.h"
#include "engine/canvas/CanvasClip.h"
#include "engine/canvas/CanvasGraphic.h"
#include "engine/canvas/CanvasRect.h"
#include "engine/canvas/CanvasScrollArea.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/uikit/UIItem.h"
#include "engine/uikit/UIManager.h"

namespace engine {
namespace {

// A 1024 x 576 screen: half the landscape reference, so a canvas unit is half a screen pixel and
// screen points are canvas points halved.
class CanvasInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::SetSize(1024, 576);
    Input::Install(world_);
    UIManager::Install(world_);
    canvas_ = Canvas::Create("canvas");
  }

  // A button of `size` canvas units centred at canvas point `at` under `parent` (the canvas root
  // when null), counting its clicks.
  CanvasButton* MakeButton(Vec2 at, Vec2 size, CanvasRect* parent = nullptr) {
    CanvasRect* r = CanvasRect::Create("button", parent ? parent : canvas_->root());
    r->anchorMin = r->anchorMax = {0, 0};
    r->sizeDelta = size;
    r->anchoredPosition = at;
    r->gameObject()->AddComponent<CanvasImage>();
    auto* b = r->gameObject()->AddComponent<CanvasButton>();
    b->OnClick += [this] { ++clicks_; };
    return b;
  }

  void Step() { world_.Step(1.0 / 60); }
  // A tap at a canvas point: down one frame, up the next.
  void Tap(Vec2 canvasPoint, int finger = 0) {
    Press(canvasPoint, finger);
    Lift(canvasPoint, finger);
  }
  void Press(Vec2 canvasPoint, int finger = 0) {
    Input::PointerDown(finger, canvasPoint * 0.5f);
    Step();
  }
  void Move(Vec2 canvasPoint, int finger = 0) {
    Input::PointerMove(finger, canvasPoint * 0.5f);
    Step();
  }
  void Lift(Vec2 canvasPoint, int finger = 0) {
    Input::PointerUp(finger, canvasPoint * 0.5f);
    Step();
  }

  World world_;
  Canvas* canvas_ = nullptr;
  int clicks_ = 0;
};

TEST_F(CanvasInputTest, AButtonClicksOnlyWhenTheTouchLiftsOverItAndWhileInteractable) {
  CanvasButton* b = MakeButton({500, 500}, {200, 100});
  Press({500, 500});
  EXPECT_TRUE(b->isPressed());
  EXPECT_EQ(clicks_, 0);
  Lift({520, 510});
  EXPECT_FALSE(b->isPressed());
  EXPECT_EQ(clicks_, 1);

  Press({500, 500});
  Lift({900, 900});  // slid off before lifting
  EXPECT_EQ(clicks_, 1);

  b->SetInteractable(false);
  Tap({500, 500});
  EXPECT_EQ(clicks_, 1);
  b->SetInteractable(true);
  Tap({500, 500});
  EXPECT_EQ(clicks_, 2);
}

TEST_F(CanvasInputTest, PressedAndDisabledLooksTintTheButtonsGraphic) {
  CanvasButton* b = MakeButton({500, 500}, {200, 100});
  auto* g = b->gameObject()->GetComponent<CanvasImage>();
  Press({500, 500});
  EXPECT_FLOAT_EQ(g->buttonTint().r, b->pressedTint.r);
  Lift({500, 500});
  EXPECT_FLOAT_EQ(g->buttonTint().r, b->normalTint.r);
  b->SetInteractable(false);
  EXPECT_FLOAT_EQ(g->buttonTint().a, b->disabledTint.a);
}

// What reaches the world: a collider item under a scene camera, and the raw touches a painting
// reader would see.
TEST_F(CanvasInputTest, ATouchOnTheCanvasNeverReachesTheWorldAndOneBesideItDoes) {
  GameObject* camObject = world_.CreateGameObject("camera");
  camObject->transform()->SetPosition({0, 0, -10});
  auto* cam = camObject->AddComponent<Camera>();
  cam->orthographicSize = 288;  // a world unit per screen pixel, (0, 0) at the screen's centre
  GameObject* block = world_.CreateGameObject("block");
  block->AddComponent<BoxCollider>()->size = {2000, 2000, 1};
  auto* item = block->AddComponent<UIItem>();
  int worldClicks = 0;
  item->OnClick += [&] { ++worldClicks; };

  MakeButton({500, 500}, {200, 100});
  Input::PointerDown(0, Vec2{500, 500} * 0.5f);
  Step();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  ASSERT_EQ(Input::allTouches().size(), 1u);
  Move({510, 500});
  EXPECT_EQ(Input::touchCount(), 0);
  Lift({510, 500});
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_EQ(clicks_, 1);
  EXPECT_EQ(worldClicks, 0);

  Press({1500, 900});  // nothing of the canvas there
  EXPECT_EQ(Input::touchCount(), 1);
  Lift({1500, 900});
  EXPECT_EQ(worldClicks, 1);

  // A canvas that blocks everything takes the same touch though nothing of it is there.
  canvas_->blocksAllInput = true;
  Press({1500, 900});
  EXPECT_EQ(Input::touchCount(), 0);
  Lift({1500, 900});
  EXPECT_EQ(worldClicks, 1);
  // Hidden, it blocks nothing.
  canvas_->gameObject()->SetActive(false);
  Tap({1500, 900});
  EXPECT_EQ(worldClicks, 2);
}

TEST_F(CanvasInputTest, AWorldColliderUnderACameraDrawnOverTheCanvasKeepsTheTouch) {
  GameObject* camObject = world_.CreateGameObject("dialog camera");
  camObject->transform()->SetPosition({0, 0, -10});
  auto* cam = camObject->AddComponent<Camera>();
  cam->orthographicSize = 288;
  cam->depth = canvas_->depth + 1;
  GameObject* block = world_.CreateGameObject("dialog");
  block->AddComponent<BoxCollider>()->size = {100, 100, 1};  // the screen's centre only
  int worldClicks = 0;
  block->AddComponent<UIItem>()->OnClick += [&] { ++worldClicks; };
  MakeButton({1024, 576}, {1000, 600});  // under the dialog and around it

  Tap({1024, 576});
  EXPECT_EQ(worldClicks, 1);
  EXPECT_EQ(clicks_, 0);
  Tap({700, 576});  // beside the dialog: the canvas's
  EXPECT_EQ(worldClicks, 1);
  EXPECT_EQ(clicks_, 1);
}

struct ClipCase {
  const char* name;
  Vec2 point;  // canvas units
  bool inner;  // the button inside the clipped panel is hit
  bool outer;  // the button behind the panel is hit
};

TEST_F(CanvasInputTest, HitsGoThroughClipsToTheTopVisibleTarget) {
  // Behind: a wide button. Over it: a clipping panel [400, 800) x [400, 600) without a graphic of
  // its own, holding a button that pokes out of it to the right.
  int outerClicks = 0, innerClicks = 0;
  CanvasButton* outer = MakeButton({700, 500}, {1000, 400});
  outer->OnClick.Clear();
  outer->OnClick += [&] { ++outerClicks; };
  CanvasRect* panel = CanvasRect::Create("panel", canvas_->root());
  panel->anchorMin = panel->anchorMax = {0, 0};
  panel->pivot = {0, 0};
  panel->anchoredPosition = {400, 400};
  panel->sizeDelta = {400, 200};
  panel->gameObject()->AddComponent<CanvasClip>();
  CanvasButton* inner = MakeButton({500, 100}, {400, 100}, panel);  // [700, 1100) x [450, 550)
  inner->OnClick.Clear();
  inner->OnClick += [&] { ++innerClicks; };

  const ClipCase cases[] = {
      {"inside both", {750, 500}, true, false},
      {"inner's part cut off by the clip", {1000, 500}, false, true},
      {"inside the clip, off the inner button", {500, 500}, false, true},
      {"below the inner button inside the clip", {750, 420}, false, true},
      {"outside everything", {1900, 1000}, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* hit = canvas_->HitTest(c.point * 0.5f);
    EXPECT_EQ(hit == inner->gameObject(), c.inner);
    EXPECT_EQ(hit == outer->gameObject(), c.outer);
    int i0 = innerClicks, o0 = outerClicks;
    Tap(c.point);
    EXPECT_EQ(innerClicks - i0, c.inner ? 1 : 0);
    EXPECT_EQ(outerClicks - o0, c.outer ? 1 : 0);
  }
}

TEST_F(CanvasInputTest, AnInactiveOrNonTargetObjectIsNotHit) {
  CanvasButton* b = MakeButton({500, 500}, {200, 100});
  b->gameObject()->GetComponent<CanvasImage>()->raycastTarget = false;
  EXPECT_EQ(canvas_->HitTest({250, 250}), nullptr);
  b->gameObject()->GetComponent<CanvasImage>()->raycastTarget = true;
  b->gameObject()->SetActive(false);
  EXPECT_EQ(canvas_->HitTest({250, 250}), nullptr);
  Tap({500, 500});
  EXPECT_EQ(clicks_, 0);
}

class ScrollTest : public CanvasInputTest {
 protected:
  void SetUp() override {
    CanvasInputTest::SetUp();
    // A 400 x 400 view at [200, 600) holding 400 x 1200 content, its top at the view's top.
    CanvasRect* view = CanvasRect::Create("view", canvas_->root());
    view->anchorMin = view->anchorMax = {0, 0};
    view->pivot = {0, 0};
    view->anchoredPosition = {200, 200};
    view->sizeDelta = {400, 400};
    view->gameObject()->AddComponent<CanvasClip>();
    scroll_ = view->gameObject()->AddComponent<CanvasScrollArea>();
    content_ = CanvasRect::Create("content", view);
    content_->anchorMin = {0, 1};
    content_->anchorMax = {1, 1};
    content_->pivot = {0.5f, 1};
    content_->sizeDelta = {0, 1200};
    scroll_->content = content_;
    scroll_->horizontal = false;
    button_ = MakeButton({200, -100}, {300, 100}, content_);  // near the content's top
    CanvasRect* br = button_->gameObject()->GetComponent<CanvasRect>();
    br->anchorMin = br->anchorMax = {0, 1};
  }
  float ContentTop() {
    canvas_->Layout();
    return content_->rect().yMax();
  }
  CanvasScrollArea* scroll_ = nullptr;
  CanvasRect* content_ = nullptr;
  CanvasButton* button_ = nullptr;
};

TEST_F(ScrollTest, ADragMovesTheContentStopsAtItsEdgesAndCancelsTheButton) {
  EXPECT_FLOAT_EQ(ContentTop(), 600);
  EXPECT_FLOAT_EQ(scroll_->normalizedPosition().y, 1);
  Press({400, 500});  // on the button
  EXPECT_TRUE(button_->isPressed());
  Move({400, 510});  // under the drag distance: still a press
  EXPECT_TRUE(button_->isPressed());
  EXPECT_FLOAT_EQ(ContentTop(), 600);
  Move({400, 700});  // a drag now: up by 200 from where it went down
  EXPECT_FALSE(button_->isPressed());
  EXPECT_TRUE(scroll_->isDragging());
  EXPECT_FLOAT_EQ(ContentTop(), 800);
  Move({450, 900});  // sideways is off; up another 200
  EXPECT_FLOAT_EQ(ContentTop(), 1000);
  EXPECT_FLOAT_EQ(content_->rect().x, 200);
  Move({450, 1500});  // past the bottom edge: the content's bottom stops at the view's bottom
  EXPECT_FLOAT_EQ(ContentTop(), 1400);
  EXPECT_FLOAT_EQ(scroll_->normalizedPosition().y, 0);
  Lift({450, 1500});
  EXPECT_FALSE(scroll_->isDragging());
  EXPECT_EQ(clicks_, 0);

  scroll_->SetNormalizedPosition({0, 0.5f});
  EXPECT_FLOAT_EQ(ContentTop(), 1000);
  EXPECT_FLOAT_EQ(scroll_->ScrollBy({0, -1000}).y, -400);  // back to the top edge, no further
  EXPECT_FLOAT_EQ(ContentTop(), 600);
}

TEST_F(ScrollTest, ContentSmallerThanTheViewDoesNotMoveAndATapStillClicks) {
  content_->sizeDelta = {0, 300};
  Press({400, 500});
  Move({400, 800});
  EXPECT_FLOAT_EQ(ContentTop(), 600);
  Lift({400, 800});
  Tap({400, 520});
  EXPECT_EQ(clicks_, 1);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A 400 x 100 picture in a 1000 x 1000 button that keeps its proportions: drawn as a 1000 x 250
// band across the middle, and only that band is the button; the same picture stretched takes the
// whole square.
TEST_F(CanvasInputTest, APictureThatKeepsItsProportionsIsTouchedOnlyWhereItIsDrawn) {
  struct Case {
    const char* name;
    Vec2 point;
    bool kept, stretched;  // whether each button is hit
  } cases[] = {
      {"middle of the band", {1000, 576}, true, true},    {"band's top edge, inside", {1000, 576 + 120}, true, true},
      {"above the band", {1000, 576 + 200}, false, true}, {"below the band", {1000, 576 - 200}, false, true},
      {"outside the square", {1600, 576}, false, false},
  };
  for (bool keep : {true, false}) {
    SCOPED_TRACE(keep ? "kept" : "stretched");
    CanvasButton* b = MakeButton({1000, 576}, {1000, 1000});
    auto* image = b->gameObject()->GetComponent<CanvasImage>();
    image->sprite = Sprite::Create(Texture::Create(400, 100, {255, 0, 0, 255}));
    image->preserveAspect = keep;
    for (const auto& c : cases) {
      SCOPED_TRACE(c.name);
      EXPECT_EQ(canvas_->HitTest(c.point * 0.5f) == b->gameObject(), keep ? c.kept : c.stretched);
    }
    b->gameObject()->SetActive(false);
  }
}

TEST(CanvasGraphicFit, TheLargestRectOfTheAspectCentredInTheRect) {
  struct Case {
    Rect r;
    float aspect;
    Rect fitted;
  } cases[] = {
      {{0, 0, 1000, 1000}, 4, {0, 375, 1000, 250}},       // wide picture in a square: a band
      {{0, 0, 1000, 1000}, 0.5f, {250, 0, 500, 1000}},    // tall picture: a column
      {{10, 20, 160, 90}, 16.0f / 9, {10, 20, 160, 90}},  // same proportions: all of it
      {{0, 0, 100, 50}, 0, {0, 0, 100, 50}},              // no picture size: unchanged
  };
  for (const auto& c : cases) {
    Rect f = CanvasGraphic::FitAspect(c.r, c.aspect);
    EXPECT_NEAR(f.x, c.fitted.x, 1e-3f);
    EXPECT_NEAR(f.y, c.fitted.y, 1e-3f);
    EXPECT_NEAR(f.width, c.fitted.width, 1e-3f);
    EXPECT_NEAR(f.height, c.fitted.height, 1e-3f);
  }
}

}  // namespace
}  // namespace engine

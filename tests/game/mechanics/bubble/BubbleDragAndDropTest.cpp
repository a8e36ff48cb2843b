/*
 * Plays drags from a speech-bubble-like holder onto targets and checks what follows, frame by
 * frame: a right drop flies in and is locked to its target, a wrong one shakes or punches and then
 * returns. Other tests drive the bubble's show, hide and add calls and the wrong-drop executor on
 * their own. The fixture supplies the world, the bubble, the targets and the helpers that serve an
 * item, drag it and advance time. Effects are spread over frames, so the expectations sample fixed
 * moments of a timeline.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "support/LogCapture.h"
#include "tests/game/mechanics/bubble/BubbleFixture.h"

namespace bubble_test {
namespace {

// Leaves out z, because items are dragged and parked at other depths than the places they are
// compared with.
float PlaneDistance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.y - b.y); }

class BubbleDragAndDropTest : public BubbleFixture {};

// A drop where no target takes the item, in each of the three ways an item comes back.
TEST_F(BubbleDragAndDropTest, AWrongDropShakesOrNotThenBringsTheItemBackToTheBubble) {
  struct Case {
    const char* what;
    Kind kind;
    bool returnToBubble;
    bool shakes;
    bool punches;
  };
  // The punch replaces the shake in one combination only: an item with a preview that returns to
  // the bubble. The other three shake.
  const Case cases[] = {
      {"return, no preview", Kind::Plain, true, true, false},
      {"return with preview", Kind::Preview, true, false, true},
      {"no return, no preview", Kind::Plain, false, true, false},
      {"no return with preview", Kind::PreviewAndOutline, false, true, false},
  };
  const Vec3 nowhere{0, 0.5f, -1};  // between the bubble and the plates
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BubbleDragAndDropBaseItem* item = ServeItem({2, c.kind, c.returnToBubble, true});
    DragTo(nowhere);
    // Dragging is locked from the drop until the item is home, so it can't be picked up in the
    // middle of its shake or flight.
    EXPECT_FALSE(item->DragEnabled());
    const Vec3 rest = Vec3::Zero();  // the picture sits on its item; the shake began in the drop frame
    float maxShake = 0, maxBetween = 0, minScale = 1;
    bool movedDuringShakes = false;
    // Samples each frame and keeps the extremes, since the peak of a shake lasts a moment and
    // could be missed by a single check.
    for (int f = 1; f <= 60; ++f) {
      Frames(1);
      const double t = f * kFrame;
      const float off = PlaneDistance(item->Item()->localPosition(), rest);
      // Out and back in 0.08 s from the drop frame, 0.08 s still, out and back again.
      if (t <= 0.08 || (t >= 0.15 && t <= 0.24)) maxShake = std::max(maxShake, off);
      if (t > 0.08 && t < 0.14) maxBetween = std::max(maxBetween, off);
      // The two shakes with their pauses last 0.32 s; looking only before 0.3 s keeps the start of
      // the flight home out of the check.
      if (t < 0.3 && PlaneDistance(item->transform()->position(), nowhere) > 0.01f) movedDuringShakes = true;
      // A punch shows as a dip in the bubble's scale, so the smallest value is kept and compared
      // with 0.95 below.
      minScale = std::min(minScale, bubble->transform()->localScale().x);
    }
    if (c.shakes) {
      EXPECT_NEAR(maxShake, DranAndDropFromBubbleWrongDragExecutor::kShakeDistance, 0.02f);
      EXPECT_LT(maxBetween, 0.02f);
      if (c.returnToBubble) {
        EXPECT_FALSE(movedDuringShakes);  // the flight home waits for the shakes
      }
    } else {
      EXPECT_LT(maxShake, 1e-4f);
    }
    EXPECT_EQ(minScale < 0.95f, c.punches) << minScale;
    Seconds(1.0);
    // Holds for the cases with returnToBubble off as well: that flag changes the reaction to the
    // drop, not where the item ends up.
    EXPECT_LT(PlaneDistance(item->transform()->position(), kBubbleAt), 1e-3f);
    EXPECT_TRUE(item->DragEnabled());
    EXPECT_TRUE(bubble->IsShowing());
    if (HasPreview(c.kind)) {
      EXPECT_TRUE(item->Preview()->gameObject()->activeInHierarchy());
      EXPECT_EQ(item->Item()->localScale().x, 0);  // the preview stands for it in the bubble
    } else {
      EXPECT_EQ(item->Item()->localScale().x, 1);
    }
    // The item is removed and a frame run so that the next case is served into an empty bubble.
    world.Destroy(item->gameObject());
    Frames(1);
  }
}

TEST_F(BubbleDragAndDropTest, ARightDropFliesInAtSixUnitsASecondThenParticlesDecorAndTheCallback) {
  int placed = 0;
  targets[1]->Initialize([&] { ++placed; });
  BubbleDragAndDropBaseItem* item = ServeItem({2, Kind::Plain, true, true});
  engine::SpriteRenderer* decor = item->_decor[0];
  const Vec3 drop{0.6f, 3.8f, -1};  // one unit from the plate's centre
  DragTo(drop);
  // The target is taken and the item reparented at the drop, before the flight has ended, so no
  // second item can claim the place meanwhile.
  EXPECT_FALSE(targets[1]->Available());
  EXPECT_EQ(item->transform()->parent(), targets[1]->transform());
  // A unit at 6 units a second: 10 frames, the drop's own frame the first of them.
  Frames(8);
  // Nine of the ten flight frames have run, counting the drop's own, so the callback must still be
  // outstanding.
  EXPECT_EQ(placed, 0);
  Frames(2);
  EXPECT_EQ(placed, 1);
  EXPECT_LT(PlaneDistance(item->transform()->position(), targets[1]->transform()->position()), 1e-3f);
  EXPECT_EQ(item->transform()->localPosition().z, 0);
  EXPECT_TRUE(targets[1]->_rightPlaceFX->IsPlaying());
  const Vec3 fx = targets[1]->_rightPlaceFX->transform()->position();
  // A smaller z is nearer to the viewer, so the particles play in front of the plate and the item.
  EXPECT_FLOAT_EQ(fx.z, targets[1]->transform()->position().z - 20);
  EXPECT_FLOAT_EQ(fx.x, 0);
  Seconds(0.6);
  EXPECT_FLOAT_EQ(decor->color.a, 1);
}

TEST_F(BubbleDragAndDropTest, DropsOnRefusingOrFilledTargetsAreWrongDrops) {
  targets[0]->Initialize(nullptr);
  BubbleDragAndDropBaseItem* first = ServeItem({1, Kind::Plain, true, true});
  DragTo(targets[0]->transform()->position() + Vec3{0, 0, -1});
  Seconds(1.2);
  // An assertion, because the loop below is pointless unless the first item has really filled its
  // target.
  ASSERT_FALSE(targets[0]->Available());
  for (int id : {1, 3}) {
    SCOPED_TRACE(id);
    BubbleDragAndDropBaseItem* item = ServeItem({id, Kind::Plain, true, true});
    // Identifier 3 refuses at target 2's place; identifier 1 meets its own target, full already.
    DragTo((id == 1 ? targets[0] : targets[1])->transform()->position() + Vec3{0, 0, -1});
    Seconds(1.2);
    EXPECT_EQ(item->transform()->parent(), bubble->transform());
    EXPECT_TRUE(item->DragEnabled());
    world.Destroy(item->gameObject());
    Frames(1);
  }
  // The refused drop on the filled target must not push out the item already there.
  EXPECT_EQ(first->transform()->parent(), targets[0]->transform());
}

TEST_F(BubbleDragAndDropTest, AForcedOffItemComesBackButStaysUndraggable) {
  BubbleDragAndDropBaseItem* item = ServeItem({2, Kind::Plain, true, true});
  // This flag outranks the normal return, which turns dragging on again once the item is home.
  item->DragForceDisable = true;
  DragTo({0, 0.5f, -1});
  Seconds(1.5);
  EXPECT_LT(PlaneDistance(item->transform()->position(), kBubbleAt), 1e-3f);
  EXPECT_FALSE(item->DragEnabled());
  DragTo({0, 0.5f, -1});  // a touch finds nothing to drag
  Seconds(0.2);
  EXPECT_LT(PlaneDistance(item->transform()->position(), kBubbleAt), 1e-3f);
}

TEST_F(BubbleDragAndDropTest, ShowingAShownBubbleHidesItFirstAndIgnoresTheDelay) {
  BubbleDragAndDropBaseItem* item = ServeItem({2, Kind::Plain, true, true});
  ASSERT_TRUE(bubble->IsShowing());
  int shown = 0;
  // The bubble is already open, so it closes in 0.2 s and reopens in 0.5 s, about 42 frames in
  // all. The checks lie on either side of that, at 38 and 46 frames; honouring the 5 s delay would
  // fail the second.
  bubble->ShowBubble(5.0f, nullptr, [&] { ++shown; });
  EXPECT_FALSE(bubble->IsShowing());
  // The reopening begins before the 15 frames are over, so the smallest scale is recorded instead
  // of the last.
  float smallest = 1;
  for (int f = 0; f < 15; ++f) {
    Frames(1);
    smallest = std::min(smallest, bubble->Bubble()->localScale().x);
  }
  EXPECT_LT(smallest, 0.05f);  // hidden in 0.2 s
  Frames(23);
  EXPECT_EQ(shown, 0);
  Frames(8);
  EXPECT_EQ(shown, 1);  // then shown again in 0.5 s, not after 5
  EXPECT_TRUE(bubble->IsShowing());
  EXPECT_FLOAT_EQ(bubble->Bubble()->localScale().x, 1);
  (void)item;
}

TEST_F(BubbleDragAndDropTest, PreviewCallsBackOnlyWhenThereIsAPreview) {
  for (Kind kind : {Kind::Plain, Kind::Preview}) {
    BubbleDragAndDropBaseItem* item = ServeItem({2, kind, true, true});
    // Closed first, with 0.3 s to finish, so ShowPreview starts from a hidden bubble for both
    // kinds.
    bubble->HideBubble();
    Seconds(0.3);
    int available = 0;
    bubble->ShowPreview(0, [&] { ++available; });
    Seconds(0.6);
    EXPECT_EQ(available, HasPreview(kind) ? 1 : 0);
    world.Destroy(item->gameObject());
    Frames(1);
  }
}

TEST_F(BubbleDragAndDropTest, WithoutAnExecutorAWrongDropLogsAndStillComesBack) {
  BubbleDragAndDropBaseItem* item = ServeItem({2, Kind::Plain, true, true});
  item->_wrongDragExecutor = nullptr;
  // Starts after the item is served, so the text holds what the drop itself logs.
  test_support::LogCapture log;
  DragTo({0, 0.5f, -1});
  Seconds(1.0);
  EXPECT_NE(log.Text().find("no wrong-drop executor"), std::string::npos) << log.Text();
  EXPECT_LT(PlaneDistance(item->transform()->position(), kBubbleAt), 1e-3f);
  EXPECT_TRUE(item->DragEnabled());
}

TEST_F(BubbleDragAndDropTest, TheDisappearingShakeShrinksThenPuffsPooledParticlesThatGoBackWhenDone) {
  auto* puffing = world.CreateGameObject("Puffing")->AddComponent<DranAndDropFromBubbleWrongDragExecutor>();
  // The container and the particle source are set before the first frame, because the executor
  // builds its pool when it starts.
  puffing->Inject(container);
  // Filled in by the factory lambda below through a reference, which gives the test a handle on
  // the pooled copy.
  engine::ParticleSystem* made = nullptr;
  puffing->_wrongParticles = {"Test/Puff", [&made](Transform* parent) {
                                GameObject* go = engine::CreateGameObject("Puff", parent);
                                made = go->AddComponent<engine::ParticleSystem>();
                                made->settings.duration = 0.3f;
                                made->settings.bursts = {{0, 4}};
                                made->settings.lifetime = {0.2f, 0.2f};
                                return go;
                              }};
  Frames(1);
  ASSERT_NE(made, nullptr);  // the pool's first copy, made when the executor starts
  Transform* picture = world.CreateGameObject("Picture")->transform();
  std::vector<std::string> calls;
  // The two callbacks record their order: "shaken" after the shakes, at 0.32 s, and "gone" once
  // the picture has shrunk to nothing. The checks at 0.30, 0.35 and 0.45 s fall around these
  // moments.
  puffing->Execute(
      picture,
      [] {
        return Vec3{1, 2, 0};
      },
      [&] { calls.push_back("shaken"); }, [&] { calls.push_back("gone"); }, true);
  Seconds(0.3);
  EXPECT_TRUE(calls.empty());  // two shakes and two pauses take 0.32 s
  Seconds(0.05);
  EXPECT_EQ(calls, (std::vector<std::string>{"shaken"}));
  // The particles are already playing when "shaken" has been reported and "gone" has not.
  EXPECT_TRUE(made->IsPlaying());
  EXPECT_FLOAT_EQ(made->transform()->position().y, 2);
  Seconds(0.1);
  EXPECT_EQ(calls, (std::vector<std::string>{"shaken", "gone"}));
  EXPECT_EQ(picture->localScale().x, 0);
  // Emission of 0.3 s plus a particle life of 0.2 s ends well within this second, after which the
  // copy has to be back in the pool.
  Seconds(1.0);
  EXPECT_FALSE(made->IsPlaying());
  EXPECT_FALSE(made->gameObject()->activeSelf());  // parked in its pool again
}

TEST_F(BubbleDragAndDropTest, AnObjectFliesIntoTheBubbleOneUnitNearerWithOrWithoutHidingIt) {
  // The hiding variant runs first, so the second pass opens a bubble that the first has left
  // hidden.
  for (bool hides : {true, false}) {
    SCOPED_TRACE(hides);
    bubble->ShowBubbleEmpty(0);
    Seconds(0.6);
    Transform* thing = world.CreateGameObject("Thing")->transform();
    thing->SetPosition({3, 4, 0});
    int done = 0;
    const Vec3 offset{0.5f, 0, 0};
    if (hides) bubble->AddItemToBubble(thing, offset, {0.5f, 0.5f, 1}, {0, 0, 30}, [&] { ++done; });
    else
      bubble->AddItemToBubbleWithoutHide(
          thing, offset, {0.5f, 0.5f, 1}, {0, 0, 30}, [&] { ++done; }, 0.2f);
    // The depth is set in the call itself, before any frame of the flight, so the object passes in
    // front of the bubble all the way.
    EXPECT_FLOAT_EQ(thing->position().z, kBubbleAt.z - 1);
    Seconds(0.72);
    // Where it landed, seen from the bubble: taken in, it shrinks away with the bubble from here on.
    const Vec3 landed = hides ? thing->localPosition() : thing->position() - kBubbleAt;
    EXPECT_LT(PlaneDistance(landed, offset), 1e-3f);
    EXPECT_NEAR(landed.z, -1, 1e-4f);
    EXPECT_FLOAT_EQ(thing->localScale().x, 0.5f);
    // Gives the bubble's 0.2 s closing time to finish; in the hiding variant the object ends
    // inactive along with it.
    Seconds(0.25);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(bubble->IsShowing(), !hides);
    EXPECT_EQ(thing->gameObject()->activeSelf(), !hides);
  }
}

}  // namespace
}  // namespace bubble_test

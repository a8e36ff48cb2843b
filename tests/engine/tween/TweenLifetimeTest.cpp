// Tweens end with their targets and survive whatever their callbacks do. Run under ASan: a tween
// that touched its destroyed target would be a use after free here.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "tests/engine/tween/TweenFixture.h"

using namespace engine;
using namespace engine::tween;
using namespace tween_fixture;

namespace {

// A component with a value to animate, which also serves as an owner that can be destroyed.
class Painted : public Component {
 public:
  Color color = Color::White();
};

class TweenLifetimeTest : public TweenFixture {
 protected:
  int completes = 0, kills = 0;
  // Callbacks belong to the tween and not to the handle, so a caller may ignore the returned
  // handle and still have its tween counted.
  Tween Counted(Tween t) {
    return t.OnComplete([this] { ++completes; }).OnKill([this] { ++kills; });
  }
};

TEST_F(TweenLifetimeTest, DestroyingTheTargetObjectKillsItsTweensWithoutCallbacks) {
  // Made under tr, so destroying the target object takes this one with it.
  Transform* child = world.CreateGameObject("child", tr)->transform();
  Tween own = Counted(Move(tr, {5, 0, 0}, 1.0f));
  Tween kid = Counted(Scale(child, 2.0f, 1.0f));
  Step(10);
  world.Destroy(go);  // goes at the end of the frame; the tweens still run in this one
  Step();
  // Runs past the 1 s both tweens would have needed, so a surviving tween would show up in the
  // completion count.
  Step(60);
  EXPECT_FALSE(own.IsActive());
  EXPECT_FALSE(kid.IsActive());
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(kills, 0);
  EXPECT_EQ(ActiveCount(), 0);
  // Handles outlive their tweens, and calls on an ended one must do nothing.
  own.Complete();
  own.Restart();
  EXPECT_EQ(Kill(tr), 0);
}

TEST_F(TweenLifetimeTest, ObjectDestroyedImmediatelyByAnEarlierTweenIsNotTouched) {
  GameObject* other = world.CreateGameObject("other");
  Transform* otr = other->transform();
  bool destroyed = false;
  // Made before the second tween, so it updates first and destroys the other object while that
  // tween still waits for its turn in the same frame. The flag keeps the destroyed pointer from
  // being used again in the next step.
  Tween first = LocalMoveX(tr, 1.0f, 1.0f).OnUpdate([&] {
    if (!destroyed) {
      destroyed = true;
      world.DestroyImmediate(other);
    }
  });
  Tween second = Counted(Move(otr, {1, 1, 1}, 1.0f));
  Step(2);
  EXPECT_FALSE(second.IsActive());
  second.Complete();  // would write to the freed transform
  second.Kill(true);
  EXPECT_EQ(completes, 0);
  EXPECT_TRUE(first.IsActive());
}

TEST_F(TweenLifetimeTest, DestroyingTheTargetComponentKillsValueTweensBoundToIt) {
  auto* painted = go->AddComponent<Painted>();
  // The lambdas hold a plain pointer that says nothing about its lifetime. SetTarget ties the
  // tween to the component, so it ends before they are called on a destroyed one.
  Tween fade =
      Counted(Fade([painted] { return painted->color; }, [painted](Color c) { painted->color = c; }, 0.0f, 1.0f)
                  .SetTarget(painted));
  EXPECT_EQ(fade.target(), painted);
  Step(10);
  world.Destroy(painted);
  Step(30);
  EXPECT_FALSE(fade.IsActive());
  EXPECT_EQ(kills, 0);
  EXPECT_TRUE(go->transform() != nullptr) << "only the component went";
}

TEST_F(TweenLifetimeTest, ALinkedOwnerEndsTheTweenToo) {
  auto* owner = world.CreateGameObject("owner")->AddComponent<Painted>();
  float v = 0;
  // This tween animates a local variable and has no target object, so the link alone decides that
  // it ends with the owner.
  Tween t = Counted(To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f).SetLink(owner));
  Step(6);
  world.DestroyImmediate(owner->gameObject());
  float was = v;
  Step(6);
  EXPECT_EQ(v, was);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenLifetimeTest, ASequenceDiesWithAnyOfItsTargets) {
  GameObject* other = world.CreateGameObject("other");
  int later = 0;
  Sequence s = NewSequence();
  s.Append(Move(tr, {1, 0, 0}, 0.5f)).Append(Move(other->transform(), {1, 0, 0}, 0.5f)).AppendCallback([&] {
    ++later;
  });
  Counted(s);
  Step(10);
  // The second move has not begun yet, since it starts at 0.5 s, but losing its target still ends
  // the whole sequence, including the callback at the end.
  world.Destroy(other);
  Step(60);
  EXPECT_FALSE(s.IsActive());
  EXPECT_EQ(later, 0);
  EXPECT_EQ(completes + kills, 0);
}

TEST_F(TweenLifetimeTest, ATweenThatDestroysItsOwnTargetStopsTouchingIt) {
  // The tween must be over once its callback returns: a second update would destroy go again
  // through a stale pointer.
  Tween t = Move(tr, {1, 0, 0}, 1.0f).OnUpdate([&] { world.DestroyImmediate(go); });
  Counted(t);
  Step(3);
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(completes, 0);
}

TEST_F(TweenLifetimeTest, CallbacksMayKillAndMakeTweens) {
  float a = 0, b = 0, c = 0;
  // Declared before ta because the completion callback below refers to it; it gets its tween only
  // afterwards.
  Tween tb;
  Tween ta = To([&] { return a; }, [&](float x) { a = x; }, 1.0f, 0.1f).OnComplete([&] {
    tb.Kill();
    // A chain: the next tween starts from the next frame.
    To([&] { return c; }, [&](float x) { c = x; }, 1.0f, 0.1f);
  });
  tb = Counted(To([&] { return b; }, [&](float x) { b = x; }, 1.0f, 0.1f));
  // 0.1 s is six frames. ta finishes first in the sixth and kills tb before its last update, so b
  // stops short of 1. The tween made in that callback has not moved yet.
  Step(6);
  float bAtKill = b;
  EXPECT_EQ(a, 1.0f);
  EXPECT_LT(bAtKill, 1.0f) << "the later tween was killed before it finished in the same frame";
  EXPECT_EQ(kills, 1);
  EXPECT_EQ(c, 0.0f);
  Step(6);
  EXPECT_EQ(c, 1.0f);
  EXPECT_EQ(b, bAtKill);
}

TEST_F(TweenLifetimeTest, CompletingOrKillingItselfFromItsOwnCallbacks) {
  Tween self;
  // The callback catches the handle by reference, and the handle is filled before the first step
  // runs it.
  self = Counted(LocalMoveX(tr, 4.0f, 1.0f).OnUpdate([&] { self.Complete(); }));
  Step();
  EXPECT_EQ(tr->localPosition().x, 4.0f);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(kills, 1);

  int updates = 0;
  Tween all = LocalMoveX(tr, 0.0f, 1.0f).OnUpdate([&] {
    ++updates;
    KillAll();
  });
  Tween other = Counted(Scale(tr, 3.0f, 1.0f));
  Step(3);
  EXPECT_EQ(updates, 1);
  EXPECT_FALSE(all.IsActive());
  EXPECT_FALSE(other.IsActive());
  // One kill comes from the first half of the test and one from other. The tween that called
  // KillAll is not counted, as it has no kill callback.
  EXPECT_EQ(kills, 2);
}

TEST_F(TweenLifetimeTest, RestartingFromTheCompletionCallbackRepeatsIt) {
  int rounds = 0;
  Tween t;
  t = LocalMoveX(tr, 1.0f, 0.25f).SetAutoKill(false).OnComplete([&] {
    if (++rounds < 3) t.Restart();
  });
  // Each round takes 15 frames, so three fit exactly only if a restart from the completion
  // callback loses no frame. Auto kill is off because the tween must still exist to be restarted.
  Step(15 * 3);
  EXPECT_EQ(rounds, 3);
  EXPECT_TRUE(t.IsComplete());
  EXPECT_EQ(tr->localPosition().x, 1.0f);
}

}  // namespace

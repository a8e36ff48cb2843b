/*
 * Runs tweens frame by frame and compares values, callbacks and handle state at exact frames.
 * Tests animate the fixture's transform tr, or local variables through getter and setter lambdas,
 * advance with Step and then read the result. Sixty frames make one second, so 0.25 s is 15
 * frames, and a check one frame earlier pins the boundary. The lambdas capture locals by
 * reference, so a local must outlive the frames in which its tween still runs. The last two tests
 * leave out the fixture because they need no world at all, or two in turn.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "tests/engine/tween/TweenFixture.h"

using namespace engine;
using namespace engine::tween;
using namespace tween_fixture;

namespace {

class TweenTest : public TweenFixture {};

TEST_F(TweenTest, EndsExactlyOnTheTargetInTheCompletingFrame) {
  int completed = 0;
  Tween t = Move(tr, {3, -2, 1}, 0.25f).SetEase(Ease::InOutQuad).OnComplete([&] { ++completed; });
  // 0.25 s is 15 frames, so after 14 the tween must still be short of its target; the next single
  // step completes it.
  Step(14);
  EXPECT_NE(tr->position(), (Vec3{3, -2, 1}));
  EXPECT_TRUE(t.IsPlaying());
  Step();
  // Compared exactly: the completing frame has to write the target itself, not an eased value that
  // rounding leaves near it.
  EXPECT_EQ(tr->position(), (Vec3{3, -2, 1}));
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(t.IsActive()) << "auto-kill ends a completed tween";
  Step(10);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(ActiveCount(), 0);
}

TEST_F(TweenTest, FollowsItsEaseOnTheWay) {
  float v = 0;
  To([&] { return v; }, [&](float x) { v = x; }, 10.0f, 1.0f).SetEase(Ease::Linear);
  Step(30);
  EXPECT_NEAR(v, 5.0f, 1e-4f);
  float w = 0;
  To([&] { return w; }, [&](float x) { w = x; }, 10.0f, 1.0f);  // the default ease
  // Half-way through, 7.5 of 10 is what a quadratic ease-out gives: 1 - 0.5 * 0.5 = 0.75. A linear
  // default would give 5.
  Step(30);
  EXPECT_NEAR(w, 7.5f, 1e-3f);
}

TEST_F(TweenTest, CallbacksComeInOrderWithTheirCounts) {
  std::vector<std::string> seen;
  int updates = 0;
  Tween t = Scale(tr, 2.0f, 0.1f)
                .SetDelay(0.05f)
                .OnStart([&] { seen.push_back("start"); })
                .OnUpdate([&] {
                  // Runs of updates collapse into one entry, so the order can be compared whatever
                  // the frame count. back() needs a non-empty vector, so this relies on OnStart
                  // having run before the first update.
                  if (seen.back() != "update") seen.push_back("update");
                  ++updates;
                })
                .OnComplete([&] { seen.push_back("complete"); })
                .OnKill([&] { seen.push_back("kill"); });
  Step(2);
  EXPECT_TRUE(seen.empty()) << "nothing happens during the delay";
  EXPECT_EQ(tr->localScale(), Vec3::One());
  // The delay takes 3 frames and the tween 6, so it ends in frame 9 of the 22 stepped; the spare
  // frames would expose late callbacks. The frame that ends the delay already counts as an update,
  // hence 7 and not 6.
  Step(20);
  EXPECT_EQ(seen, (std::vector<std::string>{"start", "update", "complete", "kill"}));
  EXPECT_EQ(updates, 7) << "frames 3 to 9: the delay ends in frame 3, the 0.1 s in frame 9";
  EXPECT_EQ(tr->localScale(), (Vec3{2, 2, 2}));
}

TEST_F(TweenTest, ZeroDurationCompletesOnTheFirstFrame) {
  int completed = 0;
  Move(tr, {1, 1, 0}, 0.0f).OnComplete([&] { ++completed; });
  EXPECT_EQ(tr->position(), (Vec3{0, 0, 0})) << "nothing moves before the frame update";
  Step();
  EXPECT_EQ(tr->position(), (Vec3{1, 1, 0}));
  EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, LoopsRestartYoyoAndIncrement) {
  struct Case {
    LoopType type;
    int loops;
    // 0.75 s is the middle of the second loop: Restart is half-way up again, Yoyo half-way down,
    // and Incremental half-way from 1 to 2. An odd Yoyo count ends at the far value.
    float at0_75, atEnd;  // value at 0.75 s and at the end of 3 loops of 0.5 s from 0 to 1
  };
  const Case cases[] = {
      {LoopType::Restart, 3, 0.5f, 1.0f},
      {LoopType::Yoyo, 3, 0.5f, 1.0f},
      {LoopType::Incremental, 3, 1.5f, 3.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    // Declared inside the loop and captured by reference, so the tween has to finish within this
    // iteration; the 90 frames below cover its 1.5 s.
    float v = 0;
    int completed = 0;
    To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 0.5f)
        .SetEase(Ease::Linear)
        .SetLoops(c.loops, c.type)
        .OnComplete([&] { ++completed; });
    Step(45);
    EXPECT_NEAR(v, c.at0_75, 1e-4f);
    Step(44);
    EXPECT_EQ(completed, 0);
    Step();
    EXPECT_EQ(v, c.atEnd);
    EXPECT_EQ(completed, 1);
  }
}

TEST_F(TweenTest, YoyoPlaysTheEaseBackwardsAndAnEvenCountEndsWhereItBegan) {
  // The pulse shape: up and back with an in-out ease, twice the time in all.
  Tween t = Scale(tr, 1.1f, 0.8f).SetEase(Ease::InQuad).SetLoops(2, LoopType::Yoyo);
  // InQuad at half time is 0.5 * 0.5 = 0.25, and a quarter of the 0.1 growth gives 1.025. Had the
  // way back eased in afresh instead of mirroring, the second check would see 1.075.
  Step(24);  // 0.4 s up
  EXPECT_NEAR(tr->localScale().x, 1.025f, 1e-4f);
  Step(48);  // 0.4 s into the way back: mirrored, so the same value
  EXPECT_NEAR(tr->localScale().x, 1.025f, 1e-4f);
  Step(24);
  EXPECT_EQ(tr->localScale(), Vec3::One());
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, EndlessLoopsNeverCompleteAndCannotBeCompleted) {
  int completed = 0;
  Tween t = LocalRotate(tr, {0, 0, 360}, 1.0f, RotateMode::FastBeyond360)
                .SetEase(Ease::Linear)
                .SetLoops(kInfiniteLoops)
                .OnComplete([&] { ++completed; });
  // 5.25 s is five whole turns and a quarter: 90 degrees, 5 completed loops, and 0.25 s elapsed
  // when finished loops are left out.
  Step(60 * 5 + 15);
  EXPECT_NEAR(tr->localEulerAngles().z, 90.0f, 1e-2f);
  // An endless tween has no end value to jump to, so the call is logged and the tween plays on.
  t.Complete();
  EXPECT_TRUE(Logged("endless"));
  EXPECT_TRUE(t.IsPlaying());
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(t.CompletedLoops(), 5);
  EXPECT_NEAR(t.Elapsed(false), 0.25f, 1e-4f);
}

TEST_F(TweenTest, RelativeFromAndSpeedBased) {
  tr->SetLocalPosition({1, 1, 0});
  LocalMove(tr, {2, 0, 0}, 0.5f).SetRelative();
  Step(30);
  EXPECT_EQ(tr->localPosition(), (Vec3{3, 1, 0}));

  // With From, the given 0 becomes the start and the scale held before the call, 1, becomes the
  // end.
  Scale(tr, 0.0f, 0.5f).From();
  EXPECT_EQ(tr->localScale(), Vec3::Zero()) << "From jumps to the given value at once";
  Step(30);
  EXPECT_EQ(tr->localScale(), Vec3::One());

  // 2 units at 8 units per second: the distance is measured when the delay ends.
  Tween s = LocalMoveX(tr, 7.0f, 8.0f).SetSpeedBased().SetDelay(0.25f).SetEase(Ease::Linear);
  Step();
  // Moved during the delay, from 3 to 5. Measured at creation, the distance would be 4 and the
  // duration 0.5 s; measured after the delay it is 2 / 8 = 0.25 s. Delay and motion together take
  // 30 frames, so the tween is still active after 29.
  tr->SetLocalPosition({5, 1, 0});
  Step(14);
  EXPECT_FLOAT_EQ(s.Duration(), 0.25f);
  Step(14);
  EXPECT_TRUE(s.IsActive());
  Step();
  EXPECT_EQ(tr->localPosition().x, 7.0f);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, IntegerValuesStepInWholeNumbers) {
  int shown = 0;
  std::vector<int> seen;
  To([&] { return shown; },
     [&](int n) {
       shown = n;
       seen.push_back(n);
     },
     10, 1.0f)
      .SetEase(Ease::Linear);
  Step(60);
  EXPECT_EQ(shown, 10);
  // Index 29 is the 30th update, half-way through the second, so the value is 5. Ten units over 60
  // frames never need a jump of more than 1.
  EXPECT_EQ(seen[29], 5);
  for (size_t i = 1; i < seen.size(); ++i) EXPECT_LE(seen[i] - seen[i - 1], 1);
}

TEST_F(TweenTest, FadeMovesOnlyAlphaAndKeepsColourChangedMeanwhile) {
  Color c{1, 0, 0, 1};
  Fade([&] { return c; }, [&](Color v) { c = v; }, 0.0f, 1.0f).SetEase(Ease::Linear);
  Step(30);
  EXPECT_NEAR(c.a, 0.5f, 1e-4f);
  // The setter replaces the whole colour, so this green survives only if the tween reads the
  // current colour as it goes and changes nothing but alpha.
  c.g = 1;  // someone else recolours it
  Step(30);
  EXPECT_EQ(c, (Color{1, 1, 0, 0}));
}

TEST_F(TweenTest, ColourTweenReachesItsColour) {
  Color c = Color::White();
  To([&] { return c; }, [&](Color v) { c = v; }, Color{0, 0.5f, 1, 0.25f}, 0.5f);
  Step(30);
  EXPECT_EQ(c, (Color{0, 0.5f, 1, 0.25f}));
}

TEST_F(TweenTest, RotationTakesTheShortestWayUnlessTold) {
  tr->SetLocalEulerAngles({0, 0, 350});
  LocalRotate(tr, {0, 0, 10}, 1.0f).SetEase(Ease::Linear);
  Step(30);
  // DeltaAngle makes the check independent of whether the angle reads as just under 360 or just
  // over 0.
  EXPECT_NEAR(math::DeltaAngle(tr->localEulerAngles().z, 0), 0.0f, 1e-2f) << "350 to 10 passes 0, not 180";
  Step(30);
  EXPECT_NEAR(tr->localEulerAngles().z, 10.0f, 1e-3f);

  tr->SetLocalEulerAngles({0, 0, 0});
  // By the shortest way, 0 to 360 would be no movement; FastBeyond360 takes the number literally,
  // so half time shows 180.
  LocalRotate(tr, {0, 0, 360}, 1.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
  Step(30);
  EXPECT_NEAR(tr->localEulerAngles().z, 180.0f, 1e-2f) << "a full turn";

  // Finishes the full turn, so that the relative turn below starts from 0 and -100 reads back as
  // 260.
  Step(30);
  Rotate(tr, {0, 0, -100}, 1.0f).SetRelative().SetEase(Ease::Linear);
  Step(60);
  EXPECT_NEAR(tr->eulerAngles().z, 260.0f, 1e-2f);
}

TEST_F(TweenTest, PathRunsFromTheCurrentPositionThroughTheWaypoints) {
  tr->SetPosition({0, 0, 5});
  std::vector<Vec3> seen;
  Path(tr, {{2, 2, 5}, {4, 0, 5}}, 1.0f).SetEase(Ease::Linear).OnUpdate([&] { seen.push_back(tr->position()); });
  Step(60);
  EXPECT_EQ(tr->position(), (Vec3{4, 0, 5}));
  // Symmetric path at constant speed: the apex is the middle.
  EXPECT_NEAR(seen[29].x, 2.0f, 0.05f);
  EXPECT_NEAR(seen[29].y, 2.0f, 0.05f);
  for (auto p : seen) EXPECT_EQ(p.z, 5.0f);
}

TEST_F(TweenTest, HandleControlsPauseResumeRestartCompleteAndKill) {
  int completed = 0, killed = 0;
  // Position follows playing time, not frames stepped: 30 frames give 0.5, the 30 paused ones add
  // nothing, and 15 more give 0.75.
  Tween t = LocalMoveX(tr, 1.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completed; }).OnKill([&] { ++killed; });
  Step(30);
  t.Pause();
  EXPECT_FALSE(t.IsPlaying());
  Step(30);
  EXPECT_NEAR(tr->localPosition().x, 0.5f, 1e-4f);
  t.Play();
  Step(15);
  EXPECT_NEAR(tr->localPosition().x, 0.75f, 1e-4f);
  t.Restart();
  EXPECT_EQ(tr->localPosition().x, 0.0f) << "restart goes back to the start value at once";
  Step(15);
  EXPECT_NEAR(tr->localPosition().x, 0.25f, 1e-4f);
  // Completing by hand writes the end value at once, and auto-kill then raises OnKill too.
  t.Complete();
  EXPECT_EQ(tr->localPosition().x, 1.0f);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(killed, 1);
  EXPECT_FALSE(t.IsActive());

  Tween k = LocalMoveX(tr, 5.0f, 1.0f).OnComplete([&] { ++completed; }).OnKill([&] { ++killed; });
  Step(6);
  float where = tr->localPosition().x;
  k.Kill();
  Step(6);
  EXPECT_EQ(tr->localPosition().x, where) << "a plain kill leaves it where it was";
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(killed, 2);

  Tween kc = LocalMoveX(tr, 5.0f, 1.0f).OnComplete([&] { ++completed; }).OnKill([&] { ++killed; });
  Step(6);
  // Kill(true) completes first, so both counters rise, where the plain kill above raised only
  // killed.
  kc.Kill(true);
  EXPECT_EQ(tr->localPosition().x, 5.0f);
  EXPECT_EQ(completed, 2);
  EXPECT_EQ(killed, 3);
}

TEST_F(TweenTest, DeadAndEmptyHandlesDoNothing) {
  Tween none;
  none.Kill();
  none.Complete();
  none.Pause();
  // Setters on an empty handle must be harmless, and FAIL proves that the callback is not called.
  none.OnComplete([] { FAIL(); });
  EXPECT_FALSE(none.IsActive());
  EXPECT_EQ(none.Elapsed(), 0.0f);

  Tween t = Move(tr, {1, 0, 0}, 0.1f);
  Step(10);
  ASSERT_FALSE(t.IsActive());
  // The tween ended after 6 frames, so its handle is stale; neither the restart nor the new
  // settings may bring it back.
  t.Restart();
  t.SetLoops(3).OnComplete([] { FAIL(); });
  Step(10);
  EXPECT_EQ(tr->position(), (Vec3{1, 0, 0}));
  EXPECT_FALSE(t.IsPlaying());
}

TEST_F(TweenTest, WithoutAutoKillACompletedTweenWaitsToBeRestarted) {
  int completed = 0;
  Tween t = LocalMoveX(tr, 1.0f, 0.1f).SetAutoKill(false).OnComplete([&] { ++completed; });
  // The tween lasts 6 frames. It stays registered afterwards, complete but not playing, until the
  // explicit Kill below.
  Step(10);
  EXPECT_TRUE(t.IsActive());
  EXPECT_FALSE(t.IsPlaying());
  EXPECT_TRUE(t.IsComplete());
  t.Restart();
  EXPECT_EQ(tr->localPosition().x, 0.0f);
  Step(10);
  EXPECT_EQ(completed, 2);
  EXPECT_EQ(tr->localPosition().x, 1.0f);
  t.Kill();
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, ControlByIdAndTarget) {
  float a = 0, b = 0, c = 0;
  int tag = 0;
  To([&] { return a; }, [&](float v) { a = v; }, 1.0f, 1.0f).SetId("fade");
  To([&] { return b; }, [&](float v) { b = v; }, 1.0f, 1.0f).SetId(7);
  To([&] { return c; }, [&](float v) { c = v; }, 1.0f, 1.0f).SetTarget(&tag);
  Step(6);
  // The control functions return how many tweens they affected, and a paused tween no longer
  // counts as tweening.
  EXPECT_EQ(PauseById("fade"), 1);
  EXPECT_EQ(PauseById(7), 1);
  EXPECT_EQ(Pause(&tag), 1);
  EXPECT_FALSE(IsTweening(&tag));
  float a0 = a, b0 = b, c0 = c;
  Step(6);
  EXPECT_EQ(a, a0);
  EXPECT_EQ(b, b0);
  EXPECT_EQ(c, c0);
  EXPECT_EQ(PlayById("fade"), 1);
  EXPECT_EQ(Play(&tag), 1);
  EXPECT_TRUE(IsTweening(&tag));
  EXPECT_EQ(CompleteById("fade"), 1);
  EXPECT_EQ(a, 1.0f);
  // Restart returns the value to its start at once and keeps the tween alive, so KillById(7) still
  // finds it further down.
  EXPECT_EQ(RestartById(7), 1);
  EXPECT_EQ(b, 0.0f);
  EXPECT_EQ(Kill(&tag, true), 1);
  EXPECT_EQ(c, 1.0f);
  EXPECT_EQ(KillById("nothing"), 0);
  EXPECT_EQ(KillById(7), 1);
  EXPECT_EQ(Kill(nullptr), 0);
  EXPECT_EQ(ActiveCount(), 0);
}

TEST_F(TweenTest, UnscaledTweensIgnoreTheTimeScale) {
  float scaled = 0, unscaled = 0;
  bool called = false;
  To([&] { return scaled; }, [&](float v) { scaled = v; }, 1.0f, 1.0f).SetEase(Ease::Linear);
  To([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1.0f, 1.0f).SetEase(Ease::Linear).SetIgnoreTimeScale();
  DelayedCall(
      0.5f, [&] { called = true; }, true);
  world.clock().SetTimeScale(0.5f);
  // 30 frames are 0.5 s of real time but 0.25 s of game time at half scale; the delayed call is
  // due only by the unscaled clock.
  Step(30);
  EXPECT_NEAR(scaled, 0.25f, 1e-4f);
  EXPECT_NEAR(unscaled, 0.5f, 1e-4f);
  EXPECT_TRUE(called);
  world.clock().SetTimeScale(0);
  Step(30);
  EXPECT_NEAR(scaled, 0.25f, 1e-4f);
  EXPECT_EQ(unscaled, 1.0f);
}

TEST_F(TweenTest, DelayedCallRunsOnceOnGameTime) {
  int calls = 0;
  DelayedCall(0.5f, [&] { ++calls; });
  Step(29);
  EXPECT_EQ(calls, 0);
  Step();
  EXPECT_EQ(calls, 1);
  Step(60);
  EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, BadInputsLogAndFallBack) {
  EXPECT_FALSE(Move(nullptr, {1, 1, 1}, 1.0f).IsActive());
  EXPECT_TRUE(Logged("no transform"));
  EXPECT_FALSE(Path(tr, {}, 1.0f).IsActive());
  EXPECT_FALSE(To(
                   std::function<float()>{}, [](float) {}, 1.0f, 1.0f)
                   .IsActive());

  Tween neg = LocalMoveX(tr, 1.0f, -3.0f);
  EXPECT_TRUE(Logged("duration"));
  // Both values are rejected with a log line, and the tween still ends in the next frame.
  neg.SetLoops(0).SetDelay(-1);
  EXPECT_TRUE(Logged("loops"));
  EXPECT_TRUE(Logged("delay"));
  Step();
  EXPECT_EQ(tr->localPosition().x, 1.0f) << "a negative duration ends at once";

  Tween late = LocalMoveX(tr, 2.0f, 1.0f);
  Step();
  // Cleared so that the message found next can only come from changing a tween that has already
  // started.
  logs.clear();
  late.SetDelay(1).SetRelative();
  EXPECT_TRUE(Logged("after the tween started"));

  Tween speed = LocalMoveX(tr, 5.0f, 0.0f).SetSpeedBased();
  Step();
  EXPECT_FALSE(speed.IsActive());
  EXPECT_TRUE(Logged("speed 0"));
}

TEST(TweenWithoutWorld, LogsAndReturnsNoTween) {
  // Captures the log itself, as there is no fixture here to do it.
  test_support::LogCapture lines;
  float v = 0;
  Tween t = To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f);
  Sequence s = NewSequence();
  EXPECT_FALSE(t.IsActive());
  EXPECT_FALSE(s.IsActive());
  EXPECT_EQ(Kill(&v), 0);
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines[0].find("no world"), std::string::npos);
}

TEST(TweenWorlds, EachWorldRunsItsOwnTweens) {
  float v = 0;
  Tween old;
  {
    World first;
    old = To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f);
    first.Step(kStep);
  }
  EXPECT_FALSE(old.IsActive()) << "the tweens went with their world";
  // If the address is reused, state matched by address alone would take the first world's tween
  // for one of this world's; the final count of 0 shows that nothing carried over.
  World second;  // often at the same address as the first
  float w = 0;
  To([&] { return w; }, [&](float x) { w = x; }, 1.0f, 0.5f);
  for (int i = 0; i < 30; ++i) second.Step(kStep);
  EXPECT_EQ(w, 1.0f);
  EXPECT_EQ(ActiveCount(), 0);
}

}  // namespace

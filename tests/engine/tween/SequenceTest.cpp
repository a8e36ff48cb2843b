/*
 * Builds sequences from tweens, gaps and callbacks, steps the world to chosen frames and compares
 * the animated values, the callback counts and whether the handles are still active. Times become
 * frames at 60 a second, so 0.25 s is frame 15. StepTo takes absolute frame numbers, so a sequence
 * made later in a test must add the frames already used. A finished sequence ends by itself unless
 * SetAutoKill(false) keeps it for a restart.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Transform.h"
#include "tests/engine/tween/TweenFixture.h"

using namespace engine;
using namespace engine::tween;
using namespace tween_fixture;

namespace {

class SequenceTest : public TweenFixture {
 protected:
  // Both lambdas hold v by reference, so the variable must outlive the last step of the tween. The
  // linear ease makes half the time mean half the value.
  Tween Linear(float& v, float end, float duration) {
    return To([&v] { return v; }, [&v](float x) { v = x; }, end, duration).SetEase(Ease::Linear);
  }
  int frame = 0;
  // Does nothing when the frame has already been reached. Steps taken without it would not be
  // counted in frame.
  void StepTo(int f) {
    while (frame < f) {
      ++frame;  // callbacks see the number of the frame they run in
      Step();
    }
  }
};

TEST_F(SequenceTest, AppendJoinIntervalCallbackInsertAndPrependPlaceThingsOnOneTimeline) {
  float a = 0, b = 0, c = 0, d = 0;
  std::vector<std::pair<std::string, int>> events;
  Sequence s = NewSequence();
  // Each call places its item on the timeline as it stands at that moment, and the Prepend at the
  // end moves everything by 0.25 s. The callback inserted at 0.5 therefore runs at 0.75 s, frame
  // 45, and the appended one at 1.0 s, frame 60.
  s.Append(Linear(a, 1, 0.5f))    // 0.25 .. 0.75 once prepended
      .Join(Linear(b, 1, 0.25f))  // 0.25 .. 0.5
      .AppendInterval(0.25f)      // .. 1.0
      .AppendCallback([&] {
        events.push_back({"cb", frame});
      })                            // 1.0
      .Append(Linear(c, 1, 0.25f))  // 1.0 .. 1.25
      .InsertCallback(0.5f,
                      [&] {
                        events.push_back({"at 0.5", frame});
                      })
      .Prepend(Linear(d, 1, 0.25f));  // 0 .. 0.25, everything else later
  s.OnComplete([&] { events.push_back({"complete", frame}); });
  EXPECT_FLOAT_EQ(s.Duration(), 1.25f);

  StepTo(15);
  EXPECT_EQ(d, 1.0f);
  EXPECT_NEAR(a, 0.0f, 1e-6f);
  // At 0.5 s a is halfway through 0.25 .. 0.75, while the joined b, which started with it, has
  // just finished.
  StepTo(30);
  EXPECT_NEAR(a, 0.5f, 1e-4f);
  EXPECT_EQ(b, 1.0f);
  StepTo(45);
  EXPECT_EQ(a, 1.0f);
  StepTo(75);
  EXPECT_EQ(c, 1.0f);
  EXPECT_EQ(events, (std::vector<std::pair<std::string, int>>{{"at 0.5", 45}, {"cb", 60}, {"complete", 75}}));
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, InsertPastTheEndLengthensTheSequence) {
  float a = 0, b = 0;
  Sequence s = NewSequence();
  // The insert leaves a gap after a, then the prepended interval shifts both: a runs over 0.25 ..
  // 0.5 and b over 0.75 .. 1.25.
  s.Append(Linear(a, 1, 0.25f)).Insert(0.5f, Linear(b, 1, 0.5f)).PrependInterval(0.25f);
  EXPECT_FLOAT_EQ(s.Duration(), 1.25f);
  StepTo(30);
  EXPECT_EQ(a, 1.0f);
  EXPECT_EQ(b, 0.0f);
  StepTo(60);
  EXPECT_NEAR(b, 0.5f, 1e-4f);
  EXPECT_TRUE(s.IsActive());
  StepTo(75);
  EXPECT_EQ(b, 1.0f);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, AppendedMovesOfOneValueChainFromWhereThePreviousEnded) {
  Sequence s = NewSequence();
  s.Append(LocalMoveX(tr, 1.0f, 0.5f).SetEase(Ease::Linear)).Append(LocalMoveX(tr, 3.0f, 0.5f).SetEase(Ease::Linear));
  StepTo(45);
  // At 0.75 s the second move is halfway from 1 to 3. Had it taken its start value when it was
  // built, at 0, x would be 1.5.
  EXPECT_NEAR(tr->localPosition().x, 2.0f, 1e-4f);
  StepTo(60);
  EXPECT_EQ(tr->localPosition().x, 3.0f);
}

TEST_F(SequenceTest, RestartLoopsReplayEveryCallbackAndChildCompletion) {
  float v = 0;
  int starts = 0, childCompletes = 0, loopCallbacks = 0, completes = 0;
  Sequence s = NewSequence();
  s.AppendCallback([&] {
     ++loopCallbacks;
   }).Append(Linear(v, 1, 0.5f).OnStart([&] { ++starts; }).OnComplete([&] { ++childCompletes; }));
  s.SetLoops(3).OnComplete([&] { ++completes; });
  StepTo(1);
  // A callback at time 0 runs in the very first step.
  EXPECT_EQ(loopCallbacks, 1);
  // 0.75 s is 0.25 s into the second loop of 0.5 s, so the callback has run twice and v is halfway
  // again.
  StepTo(45);
  EXPECT_NEAR(v, 0.5f, 1e-4f) << "the second loop starts over from the start value";
  EXPECT_EQ(loopCallbacks, 2);
  StepTo(90);
  EXPECT_EQ(v, 1.0f);
  EXPECT_EQ(loopCallbacks, 3);
  EXPECT_EQ(childCompletes, 3);
  EXPECT_EQ(starts, 1) << "a tween starts once; loops replay it";
  EXPECT_EQ(completes, 1);
}

TEST_F(SequenceTest, EndlessYoyoSequencePlaysForwardThenBackward) {
  // Swell 0.5 s, shrink 0.5 s, rest 1 s, then the same backwards, after 0.3 s:
  // one pulse, a long rest, two pulses back to back, a long rest, ...
  Sequence s = NewSequence();
  s.Append(Scale(tr, 1.5f, 0.5f).SetEase(Ease::Linear))
      .Append(Scale(tr, 1.0f, 0.5f).SetEase(Ease::Linear))
      .AppendInterval(1.0f);
  s.SetLoops(kInfiniteLoops, LoopType::Yoyo).SetDelay(0.3f);
  struct Sample {
    float t;  // seconds after the delay
    float scale;
  };
  // One pass lasts 2 s and every second one runs backwards. At 3.25 s the backward pass is 1.25 s
  // old, which is 0.75 s on the forward timeline, halfway through the shrink: 1.25.
  const Sample samples[] = {{0.25f, 1.25f}, {0.5f, 1.5f}, {1.0f, 1.0f}, {1.5f, 1.0f}, {2.5f, 1.0f}, {3.25f, 1.25f},
                            {3.5f, 1.5f},   {4.0f, 1.0f}, {4.5f, 1.5f}, {5.5f, 1.0f}, {7.5f, 1.5f}, {9.0f, 1.0f}};
  for (const auto& smp : samples) {
    // Rounded because the float product may land just under a whole number, and a plain cast would
    // then stop one frame early: (0.25 + 0.3) * 60 should be 33.
    StepTo(static_cast<int>(std::lround((smp.t + 0.3f) * 60)));
    EXPECT_NEAR(tr->localScale().x, smp.scale, 1e-4f) << "at " << smp.t << " s";
  }
  EXPECT_TRUE(s.IsPlaying());
}

TEST_F(SequenceTest, NestedLoopsAndSequencesCountInTheTimeline) {
  // A yoyo pulse inside a sequence lasts both ways; a nested sequence plays backwards inside a
  // yoyo parent.
  int completes = 0;
  Sequence pulse = NewSequence();
  // Both directions of the yoyo count: 0.1 + 2 * 0.4 + 0.1 = 1.0 s, with the peak at 0.5 s, frame
  // 30.
  pulse.AppendInterval(0.1f)
      .Append(Scale(tr, 1.1f, 0.4f).SetEase(Ease::InOutSine).SetLoops(2, LoopType::Yoyo))
      .AppendInterval(0.1f)
      .OnComplete([&] { ++completes; });
  EXPECT_FLOAT_EQ(pulse.Duration(), 1.0f);
  StepTo(30);
  EXPECT_NEAR(tr->localScale().x, 1.1f, 1e-4f);
  StepTo(60);
  EXPECT_EQ(tr->localScale(), Vec3::One());
  EXPECT_EQ(completes, 1);

  float a = 0, b = 0;
  Sequence inner = NewSequence();
  inner.Append(Linear(a, 1, 0.5f)).Append(Linear(b, 1, 0.5f));
  Sequence outer = NewSequence();
  outer.Append(inner).SetLoops(2, LoopType::Yoyo);
  StepTo(60 + 75);  // 1.25 s: on the way back, at 0.75
  EXPECT_EQ(a, 1.0f);
  EXPECT_NEAR(b, 0.5f, 1e-4f);
  // After 2 s the way back is finished, so both values are at their start again and the outer
  // sequence has ended.
  StepTo(60 + 120);
  EXPECT_EQ(a, 0.0f);
  EXPECT_EQ(b, 0.0f);
  EXPECT_FALSE(outer.IsActive());
}

TEST_F(SequenceTest, CompleteKillAndRestartActOnTheWholeSequence) {
  float a = 0, b = 0;
  int callbacks = 0, completes = 0;
  Sequence s = NewSequence();
  Tween first = Linear(a, 1, 0.5f);
  s.Append(first).AppendCallback([&] { ++callbacks; }).Append(Linear(b, 2, 0.5f));
  // Without this the sequence would be gone after Complete, and Restart would have nothing to act
  // on.
  s.SetAutoKill(false).OnComplete([&] { ++completes; });
  StepTo(15);
  // Called at 0.25 s, this jumps to the end, but the callback at 0.5 s that is passed over still
  // runs.
  s.Complete();
  EXPECT_EQ(a, 1.0f);
  EXPECT_EQ(b, 2.0f);
  EXPECT_EQ(callbacks, 1);
  EXPECT_EQ(completes, 1);
  // The values go back at once, without waiting for a step.
  s.Restart();
  EXPECT_EQ(a, 0.0f);
  EXPECT_EQ(b, 0.0f);
  StepTo(15 + 45);
  EXPECT_EQ(callbacks, 2);
  EXPECT_EQ(a, 1.0f);

  first.Kill();  // a nested tween is controlled through its sequence
  EXPECT_TRUE(Logged("inside a sequence"));
  EXPECT_TRUE(first.IsActive());
  s.Kill();
  EXPECT_FALSE(first.IsActive()) << "the sequence's tweens end with it";
  // b was halfway through its move, so an unchanged value 15 frames later shows that the kill
  // really stopped it.
  float bWas = b;
  StepTo(15 + 60);
  EXPECT_EQ(b, bWas);
}

TEST_F(SequenceTest, RefusesTweensThatCannotJoinIt) {
  float v = 0;
  Tween running = Linear(v, 1, 1.0f);
  // One step sets the tween going; a tween that already runs cannot be placed on a timeline.
  StepTo(1);
  Sequence s = NewSequence();
  s.Append(running);
  EXPECT_TRUE(Logged("already runs"));
  s.Append(s);
  EXPECT_TRUE(Logged("inside itself"));
  Sequence other = NewSequence();
  other.Append(s);
  // If other holds s, adding it to s would make each contain the other.
  s.Append(other);
  EXPECT_TRUE(running.IsActive());
  Tween endless = Linear(v, 1, 1.0f).SetLoops(kInfiniteLoops);
  Sequence t = NewSequence();
  t.Append(endless);
  EXPECT_TRUE(Logged("endless tween inside a sequence plays once"));
  // An endless tween has no length to place on a timeline, so it counts as a single 1 s play.
  EXPECT_FLOAT_EQ(t.Duration(), 1.0f);
}

TEST_F(SequenceTest, CallbackThatKillsItsSequenceStopsTheRest) {
  float v = 0;
  int later = 0;
  Sequence s = NewSequence();
  // All three items are due from time 0. The kill in the first must stop the second callback in
  // the same frame and keep the tween from writing to v.
  s.AppendCallback([&] { s.Kill(); }).AppendCallback([&] { ++later; }).Append(Linear(v, 1, 0.5f));
  StepTo(30);
  EXPECT_EQ(later, 0);
  EXPECT_EQ(v, 0.0f);
  EXPECT_FALSE(s.IsActive());
}

}  // namespace

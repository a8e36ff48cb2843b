/*
 * Checks how durations are sorted into named buckets and how event timers live on in the store.
 * Timers started as saved are written when the app is paused, and a new timers component reads
 * them back, which stands for the next run. A stored value that cannot be read gives no timers and
 * one logged line.
 */
#include "analytics/timers/AnalyticsTimers.h"

#include <gtest/gtest.h>

#include "tests/analytics/AnalyticsFixture.h"

namespace {
using Analytics::AnalyticsAdvanceEventsTimers;
using Analytics::AnalyticsTimeRanges;

TEST(AnalyticsTimeRanges, DurationsFallInTheirBuckets) {
  struct Case {
    std::vector<int> borders;
    float time;
    const char* bucket;
  };
  // A border belongs to the bucket above it, so 60 gives 60_120. Borders below zero are dropped:
  // {30, -2, 60} works as {30, 60} and puts 59.5 in 30_60. With no border left the limit is the
  // largest int, and a negative time gives the error name.
  const Case cases[] = {
      {{30, 60, 120}, 10, "less_30"},   {{30, 60, 120}, 45, "30_60"},          {{30, 60, 120}, 60, "60_120"},
      {{30, 60, 120}, 500, "120_plus"}, {{30, 60, 120}, -1, "diapason_error"}, {{}, 5, "less_2147483647"},
      {{-5, -1}, 0, "less_2147483647"}, {{30, -2, 60}, 59.5f, "30_60"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bucket);
    EXPECT_EQ(AnalyticsTimeRanges(c.borders).GetDiapason(c.time), c.bucket);
  }
}

class AnalyticsTimersTest : public analytics_test::AnalyticsFixture {
 protected:
  AnalyticsAdvanceEventsTimers* NewTimers() {
    // Each call makes a separate component on a new object, so two of them share nothing but the
    // store.
    return world.CreateGameObject("Timers")->AddComponent<AnalyticsAdvanceEventsTimers>();
  }
};

TEST_F(AnalyticsTimersTest, SavedTimersOutliveAPauseAndUnsavedOnesDoNot) {
  auto* timers = NewTimers();
  timers->StartTimer("kept", true);
  timers->StartTimer("gone", false);
  Seconds(1);
  // Stopped after one second. The second that follows must not count, so the value read back is 1
  // and not 2.
  timers->PauseTimer("kept");
  Seconds(1);
  world.SetApplicationPause(true);
  auto* next = NewTimers();
  ASSERT_EQ(next->Timers().size(), 1u);
  EXPECT_NEAR(next->Timers().at("kept").TimerValue(), 1.0f, 0.05f);
  EXPECT_TRUE(next->Timers().at("kept").Paused());
  EXPECT_NEAR(next->CompleteTimer("kept"), 1.0f, 0.05f);
  // Completing a timer removes it, so asking again gives 0, and this is not logged as a problem.
  EXPECT_EQ(next->CompleteTimer("kept"), 0.0f);
  EXPECT_TRUE(problems.Lines().empty()) << problems.Text();
}

TEST_F(AnalyticsTimersTest, AnUnreadableStoredValueReadsAsNoTimersWithOneLine) {
  // In order: no JSON at all, valid JSON that is a list instead of an object, and a timer entry
  // with just its paused field.
  for (const char* stored : {"not json", "[1,2]", "{\"a\":{\"_paused\":1}}"}) {
    SCOPED_TRACE(stored);
    store->SetString(AnalyticsAdvanceEventsTimers::kPrefsKey, stored);
    size_t before = problems.Lines().size();
    auto* timers = NewTimers();
    EXPECT_TRUE(timers->Timers().empty());
    // Exactly one more line per bad value, counted from before the component was made, as the log
    // runs on through the loop.
    EXPECT_EQ(problems.Lines().size(), before + 1) << problems.Text();
  }
}

}  // namespace

/*
 * Drives the session timer through simulated frames, pauses and quits, and checks what it counts,
 * stores and reports. The fixture swaps in a clock moved by hand, so frame time and wall time are
 * separate: stepping the world feeds the timers, while moving now_ only changes how long a pause
 * seems to last. Stored values go into the preference store before Create, which is when the
 * counter picks them up. Interrupt reports arrive in minutes and collect in interrupts_, to be
 * compared with the session's seconds.
 */
#include "app/session/AppTimeCounterService.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "tests/app/files/AppStorageFixture.h"

using namespace std::chrono;

namespace {

class AppTimeCounterServiceTest : public app_test::AppStorageFixture {
 protected:
  // A quarter second is exact in binary, so four frames add up to exactly 1 s and the totals below
  // carry no rounding drift.
  static constexpr double kFrame = 0.25;
  AppTimeCounterService* Create() {
    // The clock and the listener are attached before Initialize, because a stored last session is
    // reported from there and a later listener would miss it.
    auto* counter = world_.CreateGameObject("AppTimeCounter")->AddComponent<AppTimeCounterService>();
    counter->SetUtcClock([this] { return now_; });
    counter->OnSessionInterrupt.Add([this](float minutes) { interrupts_.push_back(minutes); });
    counter->Initialize();
    return counter;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world_.Step(kFrame);
  }
  // No frame is stepped inside the pause, so the gap shows up only in the clock and adds nothing
  // to the timers.
  void PauseFor(seconds gap) {
    world_.SetApplicationPause(true);
    now_ += gap;
    world_.SetApplicationPause(false);
  }

  engine::World world_;
  system_clock::time_point now_ = sys_days{year{2024} / 3 / 5};
  std::vector<float> interrupts_;
};

TEST_F(AppTimeCounterServiceTest, CountsRealTimeIntoTheSessionAndTheStoredTotal) {
  store_->SetFloat(AppTimeCounterService::kTotalSessionTimerPrefsName, 100);
  auto* counter = Create();
  world_.clock().SetTimeScale(0);  // game time stopped: real time still counts
  // 9 frames of 0.25 s make 2.25 s, just above the 2 s asked for.
  Frames(9);
  EXPECT_GT(counter->CurrentSessionTimer(), 2.0f);
  EXPECT_FLOAT_EQ(counter->TotalSessionTimer() - 100, counter->CurrentSessionTimer());
  EXPECT_FLOAT_EQ(counter->TotalSessionTimerMin(), counter->TotalSessionTimer() / 60);
  PauseFor(seconds{1});
  EXPECT_FLOAT_EQ(store_->GetFloat(AppTimeCounterService::kTotalSessionTimerPrefsName) - 100,
                  counter->CurrentSessionTimer());
}

TEST_F(AppTimeCounterServiceTest, TheTotalIsCommittedOnceAMinuteOnPauseAndOnQuit) {
  store_->SetFloat(AppTimeCounterService::kTotalSessionTimerPrefsName, 100);
  // Saving clears the mark left by SetFloat, so HasUnsavedChanges below can only be true through a
  // write by the counter.
  store_->Save();
  auto* counter = Create();
  const auto stored = [this] { return store_->GetFloat(AppTimeCounterService::kTotalSessionTimerPrefsName); };
  Frames(59 * 4);  // 59 s
  EXPECT_FALSE(store_->HasUnsavedChanges());
  EXPECT_FLOAT_EQ(stored(), 100);
  EXPECT_FLOAT_EQ(counter->TotalSessionTimer(), 159);
  // These four frames complete the 60th second, and the stored value jumps from 100 to 160.
  Frames(4);
  EXPECT_FLOAT_EQ(stored(), 160);
  // Half a second past the minute stays in memory until the pause writes it as 160.5. The 1 s
  // spent paused is not added.
  Frames(2);
  EXPECT_FLOAT_EQ(stored(), 160);
  PauseFor(seconds{1});
  EXPECT_FLOAT_EQ(stored(), 160.5f);
  Frames(2);
  world_.Quit();
  EXPECT_FLOAT_EQ(stored(), 161);
}

TEST_F(AppTimeCounterServiceTest, TheTotalKeepsGrowingPastAFloatsReach) {
  // At 600000 s a float's step is 1/16 s: adding one 60 Hz frame at a time would change nothing.
  store_->SetFloat(AppTimeCounterService::kTotalSessionTimerPrefsName, 600000);
  auto* counter = Create();
  // 3660 frames are 61 s, so the live total reads 600061 while the store holds the commit made at
  // 60 s. One frame, about 0.017 s, is less than half of the 1/16 s step and would round away.
  for (int i = 0; i < 61 * 60; ++i) world_.Step(1.0 / 60);
  EXPECT_NEAR(counter->TotalSessionTimer(), 600061, 0.1);
  EXPECT_NEAR(store_->GetFloat(AppTimeCounterService::kTotalSessionTimerPrefsName), 600060, 0.1);
}

TEST_F(AppTimeCounterServiceTest, AStoredTimerThatIsNotATimeReadsAsZeroWithOneLogLine) {
  for (const char* key :
       {AppTimeCounterService::kTotalSessionTimerPrefsName, AppTimeCounterService::kLastSessionTimerPrefsName}) {
    for (float bad : {NAN, INFINITY, -INFINITY, -5.0f}) {
      SCOPED_TRACE(std::string(key) + " " + std::to_string(bad));
      test_support::LogCapture lines{engine::LogLevel::Warning};
      interrupts_.clear();
      store_->SetFloat(key, bad);
      auto* counter = Create();
      EXPECT_EQ(counter->TotalSessionTimer(), 0);
      EXPECT_EQ(counter->LastSessionTimer(), 0);
      EXPECT_TRUE(interrupts_.empty());
      EXPECT_EQ(lines.Lines().size(), 1u);
      // Without this the bad value of the first key would still be there when the second key is
      // tried, and would add a log line of its own.
      store_->DeleteKey(key);
    }
  }
}

TEST_F(AppTimeCounterServiceTest, APauseOfUpTo120SecondsContinuesTheSessionLongerEndsIt) {
  auto* counter = Create();
  Frames(8);
  float before = counter->CurrentSessionTimer();
  PauseFor(seconds{120});
  EXPECT_FLOAT_EQ(counter->LastSessionTimer(), before);
  EXPECT_FLOAT_EQ(counter->CurrentSessionTimer(), before);
  EXPECT_TRUE(interrupts_.empty());
  // This gap is measured from its own pause. At 121 s it is one past the limit, so the 2 s session
  // is reported as 2 / 60 minutes and the timer restarts.
  PauseFor(seconds{121});
  EXPECT_EQ(counter->CurrentSessionTimer(), 0);
  ASSERT_EQ(interrupts_.size(), 1u);
  EXPECT_FLOAT_EQ(interrupts_[0], before / 60);
}

TEST_F(AppTimeCounterServiceTest, AClockThatWentBackCountsByTheAbsoluteGap) {
  auto* counter = Create();
  Frames(4);
  world_.SetApplicationPause(true);
  // A signed gap of -300 s would pass as shorter than 120 s and keep the session; taken as 300 s
  // it ends it.
  now_ -= seconds{300};
  world_.SetApplicationPause(false);
  EXPECT_EQ(counter->CurrentSessionTimer(), 0);
}

TEST_F(AppTimeCounterServiceTest, AResumeBeforeAnyPauseResetsTheSession) {
  auto* counter = Create();
  Frames(4);
  // Called directly, with no pause before it to measure from. The session is ended and reported
  // once instead of being continued.
  counter->OnApplicationPause(false);
  EXPECT_EQ(counter->CurrentSessionTimer(), 0);
  EXPECT_EQ(interrupts_.size(), 1u);
}

TEST_F(AppTimeCounterServiceTest, AStoredLastSessionOverOneSecondIsReportedAtStart) {
  // Exactly one second is still too short to report, since the limit itself is excluded. The 90 s
  // stored next come out as 1.5 minutes.
  store_->SetFloat(AppTimeCounterService::kLastSessionTimerPrefsName, 1.0f);
  Create();
  EXPECT_TRUE(interrupts_.empty());
  store_->SetFloat(AppTimeCounterService::kLastSessionTimerPrefsName, 90.0f);
  Create();
  EXPECT_EQ(interrupts_, std::vector<float>{1.5f});
}

TEST_F(AppTimeCounterServiceTest, ResetSetsTheCurrentSessionToZero) {
  auto* counter = Create();
  Frames(2);
  counter->ResetSessionTimeService();
  EXPECT_EQ(counter->CurrentSessionTimer(), 0);
}

}  // namespace

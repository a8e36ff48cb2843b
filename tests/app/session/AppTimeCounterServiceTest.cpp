#include "app/session/AppTimeCounterService.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/World.h"
#include "tests/app/files/AppStorageFixture.h"

using namespace std::chrono;

namespace {

class AppTimeCounterServiceTest : public app_test::AppStorageFixture {
 protected:
  static constexpr double kFrame = 0.25;
  AppTimeCounterService* Create() {
    auto* counter = world_.CreateGameObject("AppTimeCounter")->AddComponent<AppTimeCounterService>();
    counter->SetUtcClock([this] { return now_; });
    counter->OnSessionInterrupt.Add([this](float minutes) { interrupts_.push_back(minutes); });
    counter->Initialize();
    return counter;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world_.Step(kFrame);
  }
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
  Frames(9);
  EXPECT_GT(counter->CurrentSessionTimer(), 2.0f);
  EXPECT_FLOAT_EQ(counter->TotalSessionTimer() - 100, counter->CurrentSessionTimer());
  EXPECT_FLOAT_EQ(store_->GetFloat(AppTimeCounterService::kTotalSessionTimerPrefsName) - 100,
                  counter->CurrentSessionTimer());
  EXPECT_FLOAT_EQ(counter->TotalSessionTimerMin(), counter->TotalSessionTimer() / 60);
}

TEST_F(AppTimeCounterServiceTest, APauseOfUpTo120SecondsContinuesTheSessionLongerEndsIt) {
  auto* counter = Create();
  Frames(8);
  float before = counter->CurrentSessionTimer();
  PauseFor(seconds{120});
  EXPECT_FLOAT_EQ(counter->LastSessionTimer(), before);
  EXPECT_FLOAT_EQ(counter->CurrentSessionTimer(), before);
  EXPECT_TRUE(interrupts_.empty());
  PauseFor(seconds{121});
  EXPECT_EQ(counter->CurrentSessionTimer(), 0);
  ASSERT_EQ(interrupts_.size(), 1u);
  EXPECT_FLOAT_EQ(interrupts_[0], before / 60);
}

TEST_F(AppTimeCounterServiceTest, AClockThatWentBackCountsByTheAbsoluteGap) {
  auto* counter = Create();
  Frames(4);
  world_.SetApplicationPause(true);
  now_ -= seconds{300};
  world_.SetApplicationPause(false);
  EXPECT_EQ(counter->CurrentSessionTimer(), 0);
}

TEST_F(AppTimeCounterServiceTest, AResumeBeforeAnyPauseResetsTheSession) {
  auto* counter = Create();
  Frames(4);
  counter->OnApplicationPause(false);
  EXPECT_EQ(counter->CurrentSessionTimer(), 0);
  EXPECT_EQ(interrupts_.size(), 1u);
}

TEST_F(AppTimeCounterServiceTest, AStoredLastSessionOverOneSecondIsReportedAtStart) {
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

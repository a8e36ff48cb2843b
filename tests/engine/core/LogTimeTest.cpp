// With a clock given, every log line starts with its reading in seconds and three decimals.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "support/LogCapture.h"

namespace {

TEST(LogTime, EveryLineStartsWithTheClockUntilItIsTakenAway) {
  double now = 0;
  engine::Log::SetTimeSource([&now] { return now; });
  test_support::LogCapture log;
  engine::Log::Info("start");
  now = 12.3456;
  engine::Log::Warning("late");
  now = 3600.5;
  engine::Log::Error("an hour");
  now = std::nan("");  // a clock gone wrong still gives a readable line
  engine::Log::Info("nan");
  engine::Log::SetTimeSource(nullptr);
  engine::Log::Info("plain");
  EXPECT_EQ(log.Text(), "0.000 start\n12.346 late\n3600.500 an hour\n0.000 nan\nplain\n");
}

}  // namespace

/*
 * Checks the waterfall that loads ad zones in priority order, using zones answered by hand and a
 * clock set by the test. StartWaterfall counts zones already loaded and asks the next one that is
 * not, then waits. An answer or a timeout only queues a step, and Drain runs that step on the main
 * thread, where the zone is counted or passed over and the next is asked. A run ends when two
 * zones are counted or the list is used up. The last test covers the banner object, which picks
 * among loaded zones.
 */
#include <gtest/gtest.h>

#include <thread>

#include "ads/MediationController.h"
#include "ads/MediationWaterfall.h"
#include "tests/ads/AdsFakes.h"

namespace ads_test {
namespace {

constexpr double kFrame = 1.0 / 60;

// A waterfall of hand zones on a clock the test steps.
struct Fixture {
  // The waterfall gets raw zone pointers, while owned keeps the zones alive. Being declared after
  // them, the waterfall is destroyed first. Its clock lambda reads now through this, so a test
  // moves time by writing the field.
  explicit Fixture(std::vector<std::string> ids, double timeout = 10.0) {
    MediationController::Services s;
    s.debugService = &debug;
    controller = std::make_unique<MediationController>(s);
    for (auto& id : ids) {
      owned.push_back(std::make_unique<HandZone>(id));
      zones.push_back(owned.back().get());
    }
    waterfall = std::make_unique<MediationWaterfall>(&debug, *controller, zones, AdType::Interstitial, timeout,
                                                     MediationWaterfallSettings(2, true), [this] { return now; });
  }
  HandZone& Z(size_t i) { return *owned[i]; }
  // One frame: the clock moves, the dispatcher drains, the waterfall ticks.
  void Frame() {
    // Worked out from the frame count, not by adding steps, so rounding does not build up: from 0,
    // frame 300 is 300/60 = 5 s.
    now = origin + (++frames) * kFrame;
    // Draining before the tick means a step queued by a timeout runs one frame after the deadline
    // is seen.
    Drain();
    waterfall->Tick();
  }
  FakeDebug debug;
  std::unique_ptr<MediationController> controller;
  std::vector<std::unique_ptr<HandZone>> owned;
  std::vector<IAdsZone*> zones;
  std::unique_ptr<MediationWaterfall> waterfall;
  // Call before StartWaterfall, so that the first wait is measured from the new origin.
  void StartClockAt(double t) {
    origin = now = t;
    frames = 0;
  }
  double now = 100, origin = 100;
  int frames = 0;
};

TEST(MediationWaterfall, KeepsTheTwoHighestLoadedZonesAndReleasesLowerOnes) {
  struct Case {
    const char* name;
    bool qLoads;
    int rDisposes;
  } cases[] = {{"Q loads: R given back", true, 1}, {"Q fails: R counted", false, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f({"P", "Q", "R"});
    // P is counted at once, so the start goes straight to Q. If Q loads, the count reaches two and
    // R, already loaded, is disposed; if Q fails, R is the second one counted and is kept.
    f.Z(0).loaded = true;
    f.Z(2).loaded = true;
    f.waterfall->StartWaterfall();
    EXPECT_EQ(f.Z(0).loads, 0);
    ASSERT_EQ(f.Z(1).loads, 1);
    f.Z(1).Answer(c.qLoads);
    EXPECT_TRUE(f.waterfall->IsStarted()) << "the answer is handled on the main thread, not at once";
    f.Frame();
    EXPECT_FALSE(f.waterfall->IsStarted());
    EXPECT_EQ(f.Z(2).disposes, c.rDisposes);
    EXPECT_EQ(f.Z(2).loads, 0);
    EXPECT_EQ(f.waterfall->Counter(), 2);
    EXPECT_EQ(f.debug.Count("DEBUG_ADS: Waterfall completed: Interstitial"), 1);
  }
}

TEST(MediationWaterfall, AsksEveryZoneOnceInPriorityOrderWhenAllFail) {
  Fixture f({"A", "B", "C"});
  f.waterfall->StartWaterfall();
  for (size_t i = 0; i < 3; ++i) {
    for (size_t j = 0; j < 3; ++j) EXPECT_EQ(f.Z(j).loads, j <= i ? 1 : 0) << "step " << i << " zone " << j;
    f.Z(i).Answer(false);
    f.Frame();
  }
  EXPECT_FALSE(f.waterfall->IsStarted());
  EXPECT_EQ(f.waterfall->Counter(), 0);
  for (size_t j = 0; j < 3; ++j) EXPECT_EQ(f.Z(j).disposes, 0);
  // A finished run leaves the waterfall ready to start again from the top, so A is asked a second
  // time.
  f.waterfall->StartWaterfall();
  EXPECT_EQ(f.Z(0).loads, 2);
}

TEST(MediationWaterfall, ASecondStartWhileRunningIsRefused) {
  Fixture f({"A"});
  f.waterfall->StartWaterfall();
  f.waterfall->StartWaterfall();
  EXPECT_EQ(f.Z(0).loads, 1);
  EXPECT_EQ(f.debug.Count("DEBUG_ADS: Waterfall not started: Interstitial, already in process"), 1);
}

TEST(MediationWaterfall, AnEmptyListStartsAndCompletesInOneCall) {
  Fixture f({});
  // Neither a drain nor a tick is needed, as there is no zone to wait for.
  f.waterfall->StartWaterfall();
  EXPECT_FALSE(f.waterfall->IsStarted());
  EXPECT_EQ(f.debug.lines, (std::vector<std::string>{"DEBUG_ADS: Waterfall started: Interstitial",
                                                     "DEBUG_ADS: Waterfall completed: Interstitial"}));
}

// The timeout is stepped to one frame short of it and to it; an answer before it is counted once.
TEST(MediationWaterfall, GivesUpAZoneAtItsTimeoutAndNotAFrameBefore) {
  Fixture f({"A", "B"}, 5.0);
  f.StartClockAt(0);
  f.waterfall->StartWaterfall();
  const int framesToDeadline = 300;  // 5 s at 60 frames a second
  for (int i = 0; i < framesToDeadline - 1; ++i) f.Frame();
  // After 299 frames the clock is at about 4.983 s. This drain runs anything the last tick queued,
  // so a deadline taken too early would show as a load of B.
  Drain();
  EXPECT_EQ(f.Z(1).loads, 0) << "one frame before the deadline";
  f.Frame();  // reaches 5 s: the step is queued
  f.Frame();  // and runs
  EXPECT_EQ(f.Z(1).loads, 1);
  // The late answer of the given-up zone changes nothing.
  f.Z(0).Answer(true);
  f.Frame();
  EXPECT_EQ(f.waterfall->Counter(), 0);
  EXPECT_TRUE(f.waterfall->IsStarted());
}

TEST(MediationWaterfall, AnAnswerJustBeforeTheTimeoutIsCountedAndTheTimeoutQueuesNothing) {
  Fixture f({"A", "B", "C"}, 5.0);
  f.now = 0;
  f.waterfall->StartWaterfall();
  f.now = 4.9;
  // The answer is queued but not yet handled when the tick sees 5 s. Had that tick queued a
  // timeout step as well, the step could have ended B's new wait and asked C.
  f.Z(0).Answer(true);
  f.now = 5.0;
  f.waterfall->Tick();  // the deadline comes before the main thread took the answer
  Drain();
  EXPECT_EQ(f.waterfall->Counter(), 1);
  EXPECT_EQ(f.Z(1).loads, 1);
  f.now = 5.0 + kFrame;
  f.waterfall->Tick();
  Drain();
  EXPECT_EQ(f.Z(2).loads, 0) << "B's wait has just started; nothing else was queued";
}

TEST(MediationWaterfall, TimeoutsFollowTheMonotonicClockAlone) {
  Fixture f({"A", "B"}, 10.0);
  f.waterfall->StartWaterfall();
  // Whatever the game's time scale or the wall clock does, nothing moves while this clock stands.
  for (int i = 0; i < 1000; ++i) {
    Drain();
    f.waterfall->Tick();
  }
  EXPECT_EQ(f.Z(1).loads, 0);
  // The clock goes from 100 to 110, exactly the timeout, so reaching the deadline is enough.
  // Ticking before draining runs the step in the same round.
  f.now += 10.0;
  f.waterfall->Tick();
  Drain();
  EXPECT_EQ(f.Z(1).loads, 1);
}

TEST(MediationWaterfall, ASuspendedRunCountsItsAnswerThenResumesAfterTheTimeout) {
  Fixture f({"A", "B", "C"}, 5.0);
  f.StartClockAt(0);
  f.waterfall->StartWaterfall();
  f.controller->SetWaterfallState(false);
  f.Z(0).Answer(true);
  f.Frame();
  EXPECT_EQ(f.waterfall->Counter(), 1);
  EXPECT_TRUE(f.waterfall->IsStarted());
  EXPECT_EQ(f.Z(1).loads, 0);
  // 400 frames are about 6.7 s, beyond the 5 s timeout. The suspended run still counts as started,
  // which is why the new start below is refused.
  for (int i = 0; i < 400; ++i) f.Frame();  // past the timeout: steps queued and doing nothing
  EXPECT_EQ(f.Z(1).loads, 0);
  f.waterfall->StartWaterfall();
  EXPECT_EQ(f.debug.Count("DEBUG_ADS: Waterfall not started: Interstitial, already in process"), 1);
  f.controller->SetWaterfallState(true);
  f.Frame();
  f.Frame();
  EXPECT_EQ(f.Z(1).loads, 1);
  // A's count was kept through the suspension, so B makes two and the run ends without asking C.
  f.Z(1).Answer(true);
  f.Frame();
  EXPECT_FALSE(f.waterfall->IsStarted());
  EXPECT_EQ(f.waterfall->Counter(), 2);
  EXPECT_EQ(f.Z(2).loads, 0);
}

TEST(MediationWaterfall, ZonesAlreadyLoadingAreSkippedWithoutCounting) {
  Fixture f({"A", "B"});
  f.Z(0).loading = true;
  f.waterfall->StartWaterfall();
  EXPECT_EQ(f.Z(0).loads, 0);
  // B is asked within the same call, so the run does not wait for A's load.
  EXPECT_EQ(f.Z(1).loads, 1);
}

// A zone that answers twice, and a failure right after a success, end the wait once.
TEST(MediationWaterfall, EachWaitEndsExactlyOnce) {
  Fixture f({"A", "B", "C"});
  f.waterfall->StartWaterfall();
  // All three answers arrive before one drain. If each ended a wait, the second would be charged
  // to B and C would be asked.
  f.Z(0).Answer(true);
  f.Z(0).Answer(false);
  f.Z(0).Answer(true);
  f.Frame();
  EXPECT_EQ(f.waterfall->Counter(), 1);
  EXPECT_EQ(f.Z(1).loads, 1);
  EXPECT_EQ(f.Z(2).loads, 0);
}

TEST(MediationWaterfall, AnAnswerFromAnotherThreadIsHandledOnTheMainThread) {
  Fixture f({"A", "B"});
  f.waterfall->StartWaterfall();
  std::thread sdk([&] { f.Z(0).Answer(true); });
  // After the join the answer has been given in full, so the 0 below shows that the SDK thread did
  // not ask B itself.
  sdk.join();
  EXPECT_EQ(f.Z(1).loads, 0);
  f.Frame();
  EXPECT_EQ(f.Z(1).loads, 1);
}

TEST(MediationAds, FirstLoadedZoneInListOrderAndBannerShow) {
  MediationController::Services s;
  MediationController controller(s);
  std::vector<std::unique_ptr<IAdsZone>> zones;
  for (const char* id : {"one", "two", "three"})
    zones.push_back(std::make_unique<HandZone>(id, MediationNetwork::AdMob, AdType::Banner));
  // Taken before the list is moved into the banner; moving the owning pointers leaves the zones at
  // the same addresses.
  auto* two = dynamic_cast<HandZone*>(zones[1].get());
  auto* three = dynamic_cast<HandZone*>(zones[2].get());
  MediationBanner banner(nullptr, controller, std::move(zones), 5.0, [] { return 0.0; });
  EXPECT_FALSE(banner.IsAvailable());
  EXPECT_EQ(banner.GetAdsZone(), nullptr);
  // The third zone is marked loaded first, yet the second is chosen: list order decides, not load
  // order.
  three->loaded = true;
  two->loaded = true;
  EXPECT_EQ(banner.GetAdsZone(), two);
  banner.Show();
  EXPECT_EQ(banner.ShowedBannerZone(), two);
  two->loaded = false;
  three->loaded = false;
  banner.Show();  // nothing loaded: the shown one is hidden and none is shown
  EXPECT_EQ(two->hides, 1);
  EXPECT_EQ(banner.ShowedBannerZone(), nullptr);
}

}  // namespace
}  // namespace ads_test

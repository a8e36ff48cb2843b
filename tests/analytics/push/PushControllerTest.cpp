/*
 * Checks which reminders the app leaves behind when it goes to the background, and when they are
 * taken away again. Pausing the world makes the controller schedule five reminders counted from
 * the current local time; returning or starting anew cancels them. The schedule belongs to the
 * notification service rather than to a run, so it outlives Restart and the destroyed controller.
 * Clock and zone are fixed, because the fire times are compared as local text with their offset.
 */
#include "analytics/push/PushController.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "analytics/push/LocalPushNotificationInstaller.h"
#include "tests/analytics/AnalyticsFixture.h"

namespace {
using Common::PushNotifications::LocalPushRequestChecker;
using Common::PushNotifications::PushController;
using engine::WallClock;
using engine::sdk::LocalNotifications;

// The process's zone for one test, restored after.
class ZoneScope {
 public:
  // The old value is copied into a string before setenv, which may overwrite the memory getenv
  // points to. The C library takes the new zone after tzset.
  explicit ZoneScope(const char* zone) {
    if (const char* old = std::getenv("TZ")) old_ = old;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~ZoneScope() {
    // An empty optional means TZ was not set at all, and then it has to be removed again rather
    // than set to some text.
    if (old_) setenv("TZ", old_->c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }

 private:
  std::optional<std::string> old_;
};

class PushControllerTest : public analytics_test::AnalyticsFixture {
 protected:
  void BindMore(engine::di::Container& c) override {
    Common::PushNotifications::LocalPushNotificationInstaller::Install<PushController, LocalPushRequestChecker>(c);
  }
  std::vector<std::string> FireTimes() {
    std::vector<std::string> out;
    // The offset is part of the text, so a reminder moved by the clock change cannot pass for one
    // at the right hour.
    for (const auto& n : LocalNotifications::Scheduled()) out.push_back(WallClock::FormatLocalWithOffset(n.fireTime));
    return out;
  }
  // As a member it is in place before SetUp runs and is undone when the fixture goes away, so no
  // other test sees this zone.
  ZoneScope zone{"Europe/Berlin"};
};

// Left on the Saturday before summer time begins: the reminders keep 10:00 local on their days,
// before and after the change.
TEST_F(PushControllerTest, ThePauseLeavesFiveRemindersAtTheSameLocalTimeAcrossTheClockChange) {
  WallClock::SetStart(*WallClock::ParseLocal("2025-03-29T10:00"));
  Start();
  world.SetApplicationPause(true);
  // The days are 1, 3, 7, 14 and 21 after 29 March, which gives 30 March and 1, 5, 12 and 19
  // April. Clocks go forward on the 30th, so adding 24 real hours would give 11:00; counting
  // calendar days keeps 10:00.
  EXPECT_EQ(FireTimes(), (std::vector<std::string>{"2025-03-30T10:00:00+02:00", "2025-04-01T10:00:00+02:00",
                                                   "2025-04-05T10:00:00+02:00", "2025-04-12T10:00:00+02:00",
                                                   "2025-04-19T10:00:00+02:00"}));
  // Each day has two possible texts and either may be chosen, so the test accepts both. Row i
  // belongs to the reminder at position i, in order of days.
  const char* variants[5][2] = {{"d1a", "d1b"}, {"d3a", "d3b"}, {"d7a", "d7b"}, {"d14a", "d14b"}, {"d21a", "d21b"}};
  auto scheduled = LocalNotifications::Scheduled();
  for (size_t i = 0; i < scheduled.size(); ++i) {
    EXPECT_EQ(scheduled[i].title, "Toddle Paint");
    EXPECT_TRUE(scheduled[i].text == variants[i][0] || scheduled[i].text == variants[i][1]) << scheduled[i].text;
    EXPECT_EQ(scheduled[i].channel, "default_notification_channel");
    EXPECT_EQ(scheduled[i].smallIcon, "notifyiconsmall");
    EXPECT_EQ(scheduled[i].largeIcon, "notifyiconbig");
    EXPECT_TRUE(scheduled[i].autoCancel);
    EXPECT_EQ(scheduled[i].data, "");
  }
  auto channels = LocalNotifications::Channels();
  ASSERT_EQ(channels.size(), 1u);
  EXPECT_EQ(channels[0].name, "Default Channel");
  EXPECT_EQ(channels[0].description, "Generic notifications");
  EXPECT_EQ(channels[0].importance, 3);
  EXPECT_EQ(channels[0].lockScreenVisibility, 0);
  EXPECT_FALSE(channels[0].enableVibration || channels[0].enableLights || channels[0].canShowBadge ||
               channels[0].canBypassDnd);
}

TEST_F(PushControllerTest, ASecondPauseReplacesTheRemindersAndComingBackOrStartingCancelsThem) {
  WallClock::SetStart(*WallClock::ParseLocal("2025-10-25T18:30"));
  Start();
  world.SetApplicationPause(true);
  // Moves the clock so that the second set differs from the first: its times end in :02 instead of
  // :00.
  Seconds(2.5);
  // Scheduled again without a return in between.
  Get<PushController>().CreatePushes();
  // Five and not ten: the new set replaces the old one. The :02 in the first fire time below shows
  // that the later set is the one that stayed.
  EXPECT_EQ(LocalNotifications::Scheduled().size(), 5u);
  // Back to winter time on the 26th: still 18:30 local.
  EXPECT_EQ(FireTimes().front(), "2025-10-26T18:30:02+01:00");
  world.SetApplicationPause(false);
  EXPECT_TRUE(LocalNotifications::Scheduled().empty());
  world.SetApplicationPause(true);
  // The app is closed in the background; the reminders outlive it, and the next start removes them.
  engine::GameObject* closed = Get<PushController>().gameObject();
  Restart();
  // With the old controller gone and no new one made, the return to the foreground finds nobody to
  // cancel, so all five reminders remain until Start.
  world.DestroyImmediate(closed);
  world.SetApplicationPause(false);
  EXPECT_EQ(LocalNotifications::Scheduled().size(), 5u);
  Start();
  EXPECT_TRUE(LocalNotifications::Scheduled().empty());
}

TEST_F(PushControllerTest, TestPushesComeWithinTwoAndAHalfMinutesAndThePauseAddsTheDays) {
  WallClock::SetStart(*WallClock::ParseLocal("2025-06-01T12:00"));
  Start();
  // The test pushes come 10, 30, 60, 90, 120 and 150 seconds after noon.
  Get<PushController>().CreateTestPushes();
  auto times = FireTimes();
  EXPECT_EQ(times, (std::vector<std::string>{"2025-06-01T12:00:10+02:00", "2025-06-01T12:00:30+02:00",
                                             "2025-06-01T12:01:00+02:00", "2025-06-01T12:01:30+02:00",
                                             "2025-06-01T12:02:00+02:00", "2025-06-01T12:02:30+02:00"}));
  world.SetApplicationPause(true);
  // Six test pushes and five daily ones: scheduling on a pause replaces earlier daily reminders
  // but leaves the test pushes in place.
  EXPECT_EQ(LocalNotifications::Scheduled().size(), 11u);
}

// The notification service is always there, so the permission popup is never due.
TEST_F(PushControllerTest, ThePushGateNeverOpensAndStoresNothing) {
  for (int cycle : {4, 8, 12}) {
    SCOPED_TRACE(cycle);
    Restart();
    Start(cycle);
    // The cycle itself would allow a request, so the false from NeedToShow on the next line has
    // another cause. Nothing is stored either, so this gate does not use up a cycle it shares with
    // the rate popup.
    EXPECT_TRUE(Get<LocalPushRequestChecker>().CheckPushRequest());
    EXPECT_FALSE(Get<LocalPushRequestChecker>().NeedToShow());
    EXPECT_EQ(store->GetInt("Common.Services.Push", 0), 0);
  }
}

}  // namespace

namespace {
// Sent to the background in the very first frame, before the services were made.
TEST_F(PushControllerTest, AnAppStartedInTheBackgroundStillLeavesItsReminders) {
  WallClock::SetStart(*WallClock::ParseLocal("2025-03-29T10:00"));
  // No controller exists yet to hear this pause, so the reminders can come just from Start
  // noticing that the app is already in the background.
  world.SetApplicationPause(true);
  Start();
  EXPECT_EQ(LocalNotifications::Scheduled().size(), 5u);
  world.SetApplicationPause(false);
  EXPECT_TRUE(LocalNotifications::Scheduled().empty());
}
}  // namespace

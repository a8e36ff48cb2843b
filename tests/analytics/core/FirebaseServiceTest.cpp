/*
 * Plays whole app runs on a simulated clock and reads back, from the log the analytics SDK writes,
 * which events arrived, in what order and with which parameters. Configure sets how many seconds
 * the back end needs to become ready and whether its check fails, so it comes before Start. Events
 * logged earlier wait in the service's queue, and the tests follow them through readiness,
 * failure, overflow and a restart that keeps the files and preferences.
 */
#include "analytics/core/FirebaseService.h"

#include <gtest/gtest.h>

#include "tests/analytics/AnalyticsFixture.h"

namespace {
using Analytics::AnalyticsParameters;
using Analytics::FirebaseService;

class FirebaseServiceTest : public analytics_test::AnalyticsFixture {
 protected:
  FirebaseService& Service() { return Get<FirebaseService>(); }
  // Counts lines that contain the text, not occurrences, so a line holding it twice counts once.
  size_t DebugLinesWith(const std::string& text) const {
    size_t n = 0;
    for (const auto& l : debug.lines) n += l.find(text) != std::string::npos;
    return n;
  }
};

// Events sent before the back end is ready wait and go out once it is, each once and in order;
// the first-launch report, 0.5 s after start, is among them.
TEST_F(FirebaseServiceTest, EarlyEventsWaitForReadinessAndGoOutOnceEachInOrder) {
  // Ready at 2 s. The first screen is reported at 0.1 s, the first launch at 0.5 s and the second
  // screen at 1.1 s; the checks at 1.1 s find nothing sent, and those at 2.1 s find all three.
  engine::sdk::AnalyticsSdk::Configure(2.0, false);
  Start();
  Seconds(0.1);
  Get<Analytics::BaseEventsSender>().ReportScreen("MainMenu");
  Seconds(1.0);
  Get<Analytics::BaseEventsSender>().ReportScreen(LevelId::SelectCharacter);
  EXPECT_FALSE(Service().IsInitialized());
  EXPECT_TRUE(EventValues().empty());
  // The debug line is held back together with its event, so it tells of sending and not of
  // queueing.
  EXPECT_EQ(DebugLinesWith("VANTREL_ANALYTICS"), 0u);
  Seconds(1.0);
  EXPECT_TRUE(Service().IsInitialized());
  EXPECT_EQ(EventValues(), (std::vector<std::string>{"Funnels=MainMenu_start", "FirstLaunch=first_launch",
                                                     "Funnels=SelectCharacter_start"}));
  EXPECT_EQ(DebugLinesWith("ANALYTICS: VANTREL_ANALYTICS_(Funnels=MainMenu_start)"), 1u);
  Seconds(1.0);
  // A further second adds nothing, so the queue was emptied when it was sent and is not replayed.
  EXPECT_EQ(EventValues().size(), 3u);
  EXPECT_EQ(Service().QueuedEvents(), 0u);
}

// The first-launch flag stays until its report reached the back end: a run that ended before
// that reports it again, and a run after the report does not.
TEST_F(FirebaseServiceTest, FirstLaunchIsReportedOnceOnlyAfterItReachedTheBackEnd) {
  // Readiness would come at 5 s and the run ends at 2 s, so the report due at 0.5 s is still
  // queued when Restart discards the service.
  engine::sdk::AnalyticsSdk::Configure(5.0, false);
  Start();
  Seconds(2);
  EXPECT_TRUE(EventValues().empty());
  Restart();
  engine::sdk::AnalyticsSdk::Configure(0.1, false);
  Start();
  Seconds(1);
  EXPECT_EQ(EventValues(), std::vector<std::string>{"FirstLaunch=first_launch"});
  Restart();
  Start();
  Seconds(1);
  // The log file outlives the restart, so this is the entry of the second run; a repeated report
  // would make it two.
  EXPECT_EQ(EventValues(), std::vector<std::string>{"FirstLaunch=first_launch"});
}

TEST_F(FirebaseServiceTest, AFailedCheckLogsTheErrorOnceAndDropsEveryEvent) {
  engine::sdk::AnalyticsSdk::Configure(0.2, true);
  Start();
  Get<Analytics::BaseEventsSender>().ReportScreen("MainMenu");
  Seconds(1);
  // Sent after the check has failed, while the one above was sent before it. Neither may arrive,
  // and neither may add a second error line.
  Get<Analytics::BaseEventsSender>().ReportScreen("SelectCharacter");
  Seconds(0.5);
  EXPECT_FALSE(Service().IsInitialized());
  EXPECT_TRUE(EventValues().empty());
  EXPECT_EQ(problems.Count("Could not resolve all Firebase dependencies: UnavailableOther"), 1u) << problems.Text();
  // User properties do not wait for readiness.
  EXPECT_FALSE(PropertyValues().empty());
}

TEST_F(FirebaseServiceTest, AFullQueueDropsTheOldestAndCountsThemInOneLine) {
  // Ready at 0.3 s and read at 0.4 s, before the first-launch report is due at 0.5 s, so the
  // loop's events have the queue to themselves.
  engine::sdk::AnalyticsSdk::Configure(0.3, false);
  Start();
  const size_t extra = 5;
  for (size_t i = 0; i < FirebaseService::kMaxQueuedEvents + extra; ++i)
    Service().LogEvent("E", AnalyticsParameters{{"n", std::to_string(i)}});
  Seconds(0.4);
  auto values = EventValues();
  // front() on an empty vector is undefined, so the test has to stop here if nothing arrived.
  ASSERT_FALSE(values.empty());
  // Five more than fit are sent, so n=0 to n=4 are pushed out and n=5 is the oldest one left.
  EXPECT_EQ(values.front(), "n=" + std::to_string(extra));
  EXPECT_EQ(problems.Count("5 of the events sent before the back end was ready were dropped"), 1u) << problems.Text();
}

// Only doubles, 64-bit integers and strings reach the back end, whole; the debug line shows every
// entry, in order.
TEST_F(FirebaseServiceTest, ParametersAreTypedAndTheDebugLineShowsEveryEntry) {
  engine::sdk::AnalyticsSdk::Configure(0, false);
  Start();
  Step(2);
  ASSERT_TRUE(Service().IsInitialized());
  // This is 1099511627777. It does not fit in 32 bits, where it would be cut down to 1, so a
  // narrowed value cannot pass unnoticed.
  const int64_t big = (int64_t{1} << 40) + 1;
  Service().LogEvent("Mixed", AnalyticsParameters{{"d", 1.5},
                                                  {"i", big},
                                                  {"s", std::string("text")},
                                                  {"i32", int32_t{7}},
                                                  {"f", 2.5f},
                                                  {"b", true},
                                                  {"null", std::monostate{}}});
  // Its one parameter is of a type that is not passed on; the event itself still goes out, with an
  // empty parameter list.
  Service().LogEvent("Only32", AnalyticsParameters{{"x", int32_t{3}}});
  Service().LogEvent("Bare");
  auto records = Records();
  std::vector<nlohmann::json> events;
  // Leaves out the events the app sends by itself under the name that screen reports use.
  for (auto& r : records)
    if (r["kind"] == "event" && r["name"] != "VANTREL_ANALYTICS") events.push_back(r);
  ASSERT_EQ(events.size(), 3u);
  const auto& mixed = events[0]["parameters"];
  ASSERT_EQ(mixed.size(), 3u);
  EXPECT_EQ(mixed[0], (nlohmann::json{{"name", "d"}, {"type", "double"}, {"value", 1.5}}));
  EXPECT_EQ(mixed[1], (nlohmann::json{{"name", "i"}, {"type", "integer"}, {"value", big}}));
  EXPECT_EQ(mixed[2], (nlohmann::json{{"name", "s"}, {"type", "string"}, {"value", "text"}}));
  EXPECT_TRUE(events[1]["parameters"].empty());
  EXPECT_TRUE(events[2]["parameters"].empty());
  // Shows all seven entries, including the four that the back end does not get: a bool is written
  // as True and a null as nothing after the equals sign.
  EXPECT_EQ(DebugLinesWith("ANALYTICS: Mixed_(d=1.5)_(i=1099511627777)_(s=text)_(i32=7)_(f=2.5)_(b=True)_(null=)"), 1u);
  EXPECT_EQ(DebugLinesWith("ANALYTICS: Only32_(x=3)"), 1u);
  EXPECT_EQ(DebugLinesWith("ANALYTICS: Bare"), 1u);
  EXPECT_TRUE(events[0]["time"].is_string());
}

}  // namespace

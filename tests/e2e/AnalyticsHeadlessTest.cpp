#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "support/AppRun.h"

namespace fs = std::filesystem;

namespace {
// "Group=value" of every event and "property:Name=value" of every user property, in order.
std::vector<std::string> Records(const fs::path& data) {
  std::vector<std::string> out;
  std::istringstream in(test_support::ReadBytes(data / "analytics.jsonl"));
  for (std::string line; std::getline(in, line);) {
    auto j = nlohmann::json::parse(line);
    if (j["kind"] == "user_property")
      out.push_back("property:" + j["name"].get<std::string>() + "=" + j["value"].get<std::string>());
    else
      for (const auto& p : j["parameters"])
        out.push_back(p["name"].get<std::string>() + "=" + p["value"].get<std::string>());
  }
  return out;
}
size_t Count(const std::vector<std::string>& records, const std::string& what) {
  return static_cast<size_t>(std::count(records.begin(), records.end(), what));
}
void WriteCycle(const fs::path& data, int cycle) {
  fs::create_directories(data / "AppCache");
  // Base64 of the indented save record.
  const std::string json = "{\n  \"_cycleNumber\": " + std::to_string(cycle) + "\n}";
  static const char* k = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string b64;
  for (size_t i = 0; i < json.size(); i += 3) {
    unsigned n = static_cast<unsigned char>(json[i]) << 16;
    if (i + 1 < json.size()) n |= static_cast<unsigned char>(json[i + 1]) << 8;
    if (i + 2 < json.size()) n |= static_cast<unsigned char>(json[i + 2]);
    b64 += k[(n >> 18) & 63];
    b64 += k[(n >> 12) & 63];
    b64 += i + 1 < json.size() ? k[(n >> 6) & 63] : '=';
    b64 += i + 2 < json.size() ? k[n & 63] : '=';
  }
  test_support::WriteText(data / "AppCache" / "Saves", b64);
}

// The process's zone for the runs a test starts, restored after.
class ZoneScope {
 public:
  explicit ZoneScope(const char* zone) {
    if (const char* old = std::getenv("TZ")) old_ = old;
    setenv("TZ", zone, 1);
  }
  ~ZoneScope() {
    if (old_) setenv("TZ", old_->c_str(), 1);
    else unsetenv("TZ");
  }

 private:
  std::optional<std::string> old_;
};
}  // namespace

// A fresh run reports the user properties, the first launch, the screens of the whole road and the
// play cycle; the next run from the same folder has no first launch.
TEST(AnalyticsHeadless, AFreshAutoplayReportsTheFirstLaunchOnlyInTheFirstRun) {
  const fs::path dir = test_support::FreshRunFolder("analytics");
  const std::string args = "--autoplay --size 270x480 --data-dir " + (dir / "data").string();
  std::string out;
  ASSERT_EQ(test_support::RunHeadless(args, out), 0) << out;
  auto first = Records(dir / "data");
  ASSERT_GE(first.size(), 8u) << out;
  EXPECT_EQ(std::vector<std::string>(first.begin(), first.begin() + 5),
            (std::vector<std::string>{"property:Language=en", "property:CycleNumber=0", "property:BannersPerUser=0",
                                      "property:InterstitialsPerUser=0", "property:RewardsPerUser=0"}));
  EXPECT_EQ(first[5], "FirstLaunch=first_launch");
  // The road's screens in order, and the play cycle counted by the interaction scene.
  const std::vector<std::string> road{"Funnels=MainMenu_start",
                                      "Funnels=SelectCharacter_start",
                                      "Funnels=Coloring_Tumik_start",
                                      "Funnels=Coloring_Tumik_Item1_start",
                                      "Funnels=CharacterInteraction_Tumik_Item1_start",
                                      "property:CycleNumber=1",
                                      "Funnels=Coloring_Reeva_start"};
  EXPECT_EQ(std::vector<std::string>(first.begin() + 6, first.end()), road) << out;

  std::string again;
  ASSERT_EQ(test_support::RunHeadless(args, again), 0) << again;
  auto both = Records(dir / "data");
  EXPECT_EQ(Count(both, "FirstLaunch=first_launch"), 1u);
  EXPECT_GT(both.size(), first.size());
  fs::remove_all(dir);
}

// With a slow back end the early reports wait and go out once each.
TEST(AnalyticsHeadless, ASlowBackEndKeepsTheEarlyEventsOnceEach) {
  const fs::path dir = test_support::FreshRunFolder("analytics-delay");
  test_support::WriteText(dir / "s.txt", "wait 3\nquit\n");
  std::string out;
  ASSERT_EQ(test_support::RunHeadless("--analytics-delay 2 --scene Coloring --size 270x480 --data-dir " +
                                          (dir / "data").string() + " --script " + (dir / "s.txt").string(),
                                      out),
            0)
      << out;
  auto records = Records(dir / "data");
  EXPECT_EQ(Count(records, "Funnels=Coloring_Gobbi_Item4_start"), 1u) << out;
  EXPECT_EQ(Count(records, "FirstLaunch=first_launch"), 1u) << out;

  std::string failed;
  ASSERT_EQ(test_support::RunHeadless("--analytics-fail --scene Coloring --size 270x480 --data-dir " +
                                          (dir / "failed").string() + " --script " + (dir / "s.txt").string(),
                                      failed),
            0)
      << failed;
  for (const auto& r : Records(dir / "failed")) EXPECT_EQ(r.rfind("property:", 0), 0u) << r;
  EXPECT_NE(failed.find("Could not resolve all Firebase dependencies"), std::string::npos) << failed;
  fs::remove_all(dir);
}

// Left on the Saturday before summer time: five reminders at 10:00 local on their days.
TEST(AnalyticsHeadless, LeavingTheAppSchedulesFiveRemindersAtTheLocalTimeAcrossTheClockChange) {
  ZoneScope zone("Europe/Berlin");
  const fs::path dir = test_support::FreshRunFolder("reminders");
  test_support::WriteText(dir / "s.txt", "pause\nquit\n");
  std::string out;
  ASSERT_EQ(test_support::RunHeadless("--now 2025-03-29T10:00 --size 270x480 --data-dir " + (dir / "data").string() +
                                          " --script " + (dir / "s.txt").string(),
                                      out),
            0)
      << out;
  auto record = nlohmann::json::parse(test_support::ReadBytes(dir / "data" / "notifications.json"));
  std::vector<std::string> times;
  for (const auto& n : record["notifications"])
    times.push_back(n["fireTime"].get<std::string>().substr(0, 16) + n["fireTime"].get<std::string>().substr(19));
  EXPECT_EQ(times,
            (std::vector<std::string>{"2025-03-30T10:00+02:00", "2025-04-01T10:00+02:00", "2025-04-05T10:00+02:00",
                                      "2025-04-12T10:00+02:00", "2025-04-19T10:00+02:00"}));
  fs::remove_all(dir);
}

// A save at the third play cycle, or one that reaches it in the interaction scene: the colouring
// scene opens with the rate popup.
TEST(AnalyticsHeadless, TheThirdCycleOpensTheRatePopupAtTheStartOfColouring) {
  const fs::path dir = test_support::FreshRunFolder("rate");
  WriteCycle(dir / "data", 3);
  WriteCycle(dir / "second", 2);
  test_support::WriteText(dir / "s.txt", "wait 3\nquit\n");
  const std::string tail = " --scene Coloring --size 270x480 --script " + (dir / "s.txt").string();
  std::string out;
  ASSERT_EQ(test_support::RunHeadless("--data-dir " + (dir / "data").string() + tail, out), 0) << out;
  auto records = Records(dir / "data");
  EXPECT_EQ(Count(records, "property:CycleNumber=3"), 1u) << out;
  EXPECT_EQ(Count(records, "CR_PUSH_RATE=Rate-Open"), 1u) << out;
  std::string second;
  ASSERT_EQ(test_support::RunHeadless("--data-dir " + (dir / "second").string() + tail, second), 0) << second;
  EXPECT_EQ(Count(Records(dir / "second"), "CR_PUSH_RATE=Rate-Open"), 0u) << second;

  // From the second cycle, playing once in the interaction scene makes the third: its next
  // character's button (lower right, after the second animation) opens a colouring that asks.
  WriteCycle(dir / "played", 2);
  test_support::WriteText(dir / "play.txt", "wait 20\ntap 240 51\nwait 3\nquit\n");
  std::string played;
  ASSERT_EQ(test_support::RunHeadless("--data-dir " + (dir / "played").string() +
                                          " --scene CharacterInteraction --size 270x480 --script " +
                                          (dir / "play.txt").string(),
                                      played),
            0)
      << played;
  auto playedRecords = Records(dir / "played");
  EXPECT_EQ(Count(playedRecords, "property:CycleNumber=3"), 1u) << played;
  EXPECT_EQ(Count(playedRecords, "CR_PUSH_RATE=Rate-Open"), 1u) << played;
  fs::remove_all(dir);
}

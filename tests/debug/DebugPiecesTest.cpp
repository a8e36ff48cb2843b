// The panel's pieces on their own: separators, the frame-time metre, the analytics log and its
// cap, the overlay alpha, the time stamps, the cache clearing and the mediation screen's grid and
// log.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "debug/AppDataCleaner.h"
#include "debug/DebugWidgets.h"
#include "debug/mediation/MediationTestSuite.h"
#include "debug/modules/AnalyticsDebugModule.h"
#include "debug/modules/FpsMetre.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/storage/PrefsStore.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

using namespace Common::Debug;
namespace fs = std::filesystem;

namespace {

// The title gets two spaces on each side and hyphens fill the rest, an odd one going to the right.
// "Other" takes 5 + 4 = 9 of the 40 places and leaves 31: 15 before and 16 after. An empty title
// gets no spaces, and 36 letters fill the line with no hyphen left.
TEST(DebugSeparatorLabel, PutsThePaddedTitleInTheMiddleOfFortyHyphens) {
  struct Case {
    std::string title, expected;
  };
  const std::vector<Case> cases = {
      {"", std::string(40, '-')},
      {"Other", std::string(15, '-') + "  Other  " + std::string(16, '-')},
      {"Debug Settings", std::string(11, '-') + "  Debug Settings  " + std::string(11, '-')},
      {std::string(36, 'x'), "  " + std::string(36, 'x') + "  "},
  };
  for (const Case& c : cases) {
    const std::string line = DebugSeparatorLabel::Format(c.title);
    EXPECT_EQ(line, c.expected) << c.title;
    EXPECT_EQ(line.size(), 40u) << c.title;
  }
  // Too long for the line: the title whole, never a cut or a crash.
  EXPECT_EQ(DebugSeparatorLabel::Format(std::string(40, 'y')), "  " + std::string(40, 'y') + "  ");
}

// The ": " belongs to the title, so a label without one shows no stray separator. Setting the
// title later keeps the text already there.
TEST(DebugLabel, ShowsTheTextAloneWithoutATitle) {
  engine::World world;
  auto* label = world.CreateGameObject("label")->AddComponent<DebugLabel>();
  label->SetText("x2");
  EXPECT_EQ(label->GetString(), "x2");
  label->SetTitle("Graphic platform");
  EXPECT_EQ(label->GetString(), "Graphic platform: x2");
}

// Each step moves the kept time a tenth of the way to the new frame time, starting from zero. At
// 1/60 the first step gives 0.1/60 and the second 0.19/60, so the reading needs some frames to
// settle.
TEST(FpsMetre, SmoothsTheFrameTimeByATenthPerFrame) {
  engine::World world;
  auto* metre = world.CreateGameObject("metre")->AddComponent<FpsMetre>();
  metre->Step(1.0f / 60);
  EXPECT_FLOAT_EQ(metre->DeltaTime(), 0.1f / 60);
  metre->Step(1.0f / 60);
  EXPECT_FLOAT_EQ(metre->DeltaTime(), 0.1f / 60 + (1.0f / 60 - 0.1f / 60) * 0.1f);
  // After 200 steps the remaining gap has shrunk by 0.9 to the power 200, under a billionth, far
  // inside the tolerance.
  for (int i = 0; i < 200; ++i) metre->Step(1.0f / 30);
  EXPECT_NEAR(metre->DeltaTime(), 1.0f / 30, 1e-5f);

  struct Case {
    float delta;
    const char* text;
  };
  // The rate is the inverse of the time rounded to a whole number: 0.0016667 s gives 599.99, shown
  // as 600. A zero time, as before the first step, must show 0 fps and not divide by zero.
  for (const Case& c : std::vector<Case>{{1.0f / 60, "16.7 ms (60 fps)"},
                                         {0.0016667f, "1.7 ms (600 fps)"},
                                         {0.04f, "40.0 ms (25 fps)"},
                                         {0.0f, "0.0 ms (0 fps)"}})
    EXPECT_EQ(FpsMetre::Format(c.delta), c.text) << c.delta;
}

// The shown text rebuilt from scratch: what the kept, filtered log must always equal.
std::string Rebuilt(const std::deque<std::string>& newestFirst, const std::vector<std::string>& tags) {
  std::string text;
  for (const std::string& line : newestFirst) {
    bool shown = false;
    for (const auto& t : tags) shown = shown || line.find(t) != std::string::npos;
    if (!shown) continue;
    if (!text.empty()) text += "\n";
    text += line;
  }
  return text;
}

TEST(AnalyticsLog, KeepsTheNewestLinesNewestFirstAndEqualsARebuildAfterEveryLine) {
  const std::vector<std::string> tags = {"Funnels", "FTUE"};
  const std::vector<std::string> kinds = {"Funnels: screen", "FTUE: step", "CR_ADS: shown", "Funnels FTUE: both"};
  // A cap of five makes lines drop out from the sixth on, so nearly the whole run exercises
  // removal as well as adding.
  AnalyticsLog log(5);
  log.SetShownTags(tags);
  std::deque<std::string> reference;
  // The fixed seed gives the same lines on every run, so a failure can be repeated.
  std::mt19937 random(7);
  for (int i = 0; i < 60; ++i) {
    const std::string line = kinds[random() % kinds.size()] + " " + std::to_string(i);
    log.Add(line);
    // Every line goes in, shown or not: the cap counts hidden lines too, so a hidden line can push
    // out a visible one.
    reference.push_front(line);
    if (reference.size() > 5) reference.pop_back();
    ASSERT_EQ(log.Text(), Rebuilt(reference, tags)) << "after line " << i;
    ASSERT_LE(log.Count(), 5u);
    if (i % 7 == 0) {
      // A filter change rebuilds from the kept lines only.
      log.SetShownTags({"CR_ADS"});
      ASSERT_EQ(log.Text(), Rebuilt(reference, {"CR_ADS"}));
      // Back to the usual tags, which is a second rebuild; the comparison after the next line
      // checks it.
      log.SetShownTags(tags);
    }
  }
}

TEST(AnalyticsLog, TheFiveHundredAndFirstLinePushesOutTheOldest) {
  AnalyticsLog log(AnalyticsDebugModule::kMaxLogLines);
  log.SetShownTags({"PROPERTY"});
  // The bound is inclusive, so 501 lines go in, numbered 0 to 500, and only number 0 has to go.
  for (size_t i = 0; i <= AnalyticsDebugModule::kMaxLogLines; ++i) log.Add("PROPERTY " + std::to_string(i));
  EXPECT_EQ(log.Count(), 500u);
  EXPECT_EQ(log.ShownCount(), 500u);
  EXPECT_EQ(log.Text().rfind("PROPERTY 500\n", 0), 0u) << "the newest first";
  EXPECT_EQ(log.Text().find("PROPERTY 0\n"), std::string::npos);
  EXPECT_EQ(log.Text().find("PROPERTY 0"), std::string::npos);
  EXPECT_NE(log.Text().find("\nPROPERTY 1"), std::string::npos) << "the oldest kept is the last";
}

// The module belongs to the world, which is declared after the store and the folder and so is
// destroyed before them.
class AnalyticsModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    store = std::make_unique<engine::PrefsStore>(folder.path());
    module = world.CreateGameObject("analytics")->AddComponent<AnalyticsDebugModule>();
  }
  test_support::TempFolder folder{"analytics-module"};
  std::unique_ptr<engine::PrefsStore> store;
  engine::World world;
  AnalyticsDebugModule* module = nullptr;
};

TEST_F(AnalyticsModuleTest, AlphaStepsByAHundredthsSafeFiveAndStopsAtBothEnds) {
  EXPECT_FLOAT_EQ(module->OverlayAlpha(), 0.3f);
  std::vector<std::string> seen;
  // Six steps of 0.05 take 0.3 down to 0; the last two must stay there and not go negative.
  for (int i = 0; i < 8; ++i) {
    module->OverlayDecAlpha();
    seen.push_back(AnalyticsDebugModule::FormatAlpha(module->OverlayAlpha()));
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"0.25", "0.2", "0.15", "0.1", "0.05", "0", "0", "0"}));
  // Twenty steps reach 1 from 0, and the other five run against the upper end.
  for (int i = 0; i < 25; ++i) module->OverlayIncAlpha();
  EXPECT_FLOAT_EQ(module->OverlayAlpha(), 1.0f);
  EXPECT_EQ(AnalyticsDebugModule::FormatAlpha(module->OverlayAlpha()), "1");
  EXPECT_FLOAT_EQ(store->GetFloat(AnalyticsDebugModule::kOverlayAlphaPrefsName), 1.0f) << "kept across starts";
}

// Hours 0 and 12 both read as 12, and 13 reads as 01. The stamp carries no mark for morning or
// afternoon, so 09:30 and 21:30 look the same.
TEST(AnalyticsStamp, ReadsTheLocalTimeOnATwelveHourClock) {
  struct Case {
    int hour, minute, second;
    const char* stamp;
  };
  for (const Case& c : std::vector<Case>{{0, 5, 9, "12:05:09"},
                                         {9, 30, 0, "09:30:00"},
                                         {12, 0, 1, "12:00:01"},
                                         {13, 5, 9, "01:05:09"},
                                         {23, 59, 59, "11:59:59"}}) {
    std::tm t{};
    // In std::tm the years count from 1900 and the months from 0, so 11 is December.
    t.tm_year = 2026 - 1900;
    t.tm_mon = 11;
    t.tm_mday = 28;
    t.tm_hour = c.hour;
    t.tm_min = c.minute;
    t.tm_sec = c.second;
    // A negative value leaves it to the library to work out whether daylight saving time applies;
    // 0 would claim that it does not.
    t.tm_isdst = -1;
    EXPECT_EQ(AnalyticsDebugModule::Stamp(engine::WallClock::FromLocal(t)), c.stamp) << c.hour;
  }
}

class AppDataCleanerTest : public ::testing::Test {
 protected:
  static void Write(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // next step looks at it.
    std::ofstream(p) << text;
  }
  test_support::TempFolder folder{"cleaner"};
  test_support::LogCapture log{engine::LogLevel::Warning};
};

// The folder mixes the app's own entries with foreign ones. AppCache goes with its subfolders, and
// its neighbours, a loose file and a folder alike, stay.
TEST_F(AppDataCleanerTest, ClearsOnlyTheAppsCacheAndLeavesForeignFilesInTheFolder) {
  const fs::path data = folder.path() / "data";
  Write(data / "prefs.json", "{}");
  Write(data / "AppCache" / "Saves", "saved");
  Write(data / "AppCache" / "ZLK" / "Data.json", "cached");
  Write(data / "notes.txt", "someone else's");
  Write(data / "Photos" / "one.png", "png");
  EXPECT_TRUE(AppDataCleaner::ClearCache(data));
  EXPECT_FALSE(fs::exists(data / "AppCache"));
  std::string notes;
  std::getline(std::ifstream(data / "notes.txt"), notes);
  EXPECT_EQ(notes, "someone else's");
  EXPECT_TRUE(fs::exists(data / "Photos" / "one.png"));
  EXPECT_TRUE(fs::exists(data / "prefs.json")) << "the prefs file is the store's; its keys go through the store";
}

TEST_F(AppDataCleanerTest, RefusesAFolderThatIsNotSurelyTheAppsAndDeletesNothing) {
  const fs::path stranger = folder.path() / "stranger";
  // The name merely begins like the app's cache folder, so a match by prefix would wrongly accept
  // this folder.
  Write(stranger / "AppCacheNot" / "keep.txt", "keep");
  struct Case {
    fs::path folder;
    const char* why;
  };
  const std::vector<Case> cases = {{"", "not set"},
                                   {"relative/data", "not an absolute path"},
                                   {"/", "file system root"},
                                   {stranger, "holds none of the app's files"}};
  for (const Case& c : cases) {
    EXPECT_NE(AppDataCleaner::Refusal(c.folder).find(c.why), std::string::npos) << c.folder;
    // ClearCache really is called on the file system root here, so its check has to come before
    // any deletion.
    EXPECT_FALSE(AppDataCleaner::ClearCache(c.folder)) << c.folder;
  }
  EXPECT_TRUE(fs::exists(stranger / "AppCacheNot" / "keep.txt"));
  // One warning for each refused call of ClearCache. Refusal is called once per case too, so if it
  // logged the same text the count would double.
  EXPECT_EQ(log.Count("the cache is not cleared"), static_cast<int>(cases.size()));
}

using ZLK::Mediation::TestSuite::MediationTestSuiteController;
using ZLK::Mediation::TestSuite::MediationTestSuiteLogPanel;

// A column holds seven buttons, so the column is index / 7 and the row index % 7, with columns 450
// apart and rows 100 apart downwards. Fifteen zones need three columns at -450, 0 and 450: index
// 13 is column 1, row 6, at (0, -600). Eight zones need two, centred at -225 and 225. The columns
// are centred, but a short last column still starts at the top.
TEST(MediationTestSuiteGrid, FifteenZonesStandInThreeCentredColumnsOfSeven) {
  EXPECT_EQ(MediationTestSuiteController::Columns(15), 3);
  struct Case {
    int index, count;
    float x, y;
  };
  for (const Case& c : std::vector<Case>{{0, 15, -450, 0},
                                         {6, 15, -450, -600},
                                         {7, 15, 0, 0},
                                         {13, 15, 0, -600},
                                         {14, 15, 450, 0},
                                         {0, 7, 0, 0},
                                         {6, 7, 0, -600},
                                         {0, 8, -225, 0},
                                         {7, 8, 225, 0},
                                         {0, 1, 0, 0}}) {
    const engine::Vec2 at = MediationTestSuiteController::ButtonPosition(c.index, c.count);
    EXPECT_FLOAT_EQ(at.x, c.x) << c.index << " of " << c.count;
    EXPECT_FLOAT_EQ(at.y, c.y) << c.index << " of " << c.count;
  }
}

TEST(MediationTestSuiteLog, KeepsTheNewestFiftyAdsLinesNewestFirst) {
  engine::World world;
  auto* panel = world.CreateGameObject("log")->AddComponent<MediationTestSuiteLogPanel>();
  // A line of another kind is dropped on arrival, so it takes none of the fifty places.
  panel->LogHandler("ANALYTICS: not an ads line");
  EXPECT_TRUE(panel->Lines().empty());
  for (int i = 1; i <= 51; ++i) panel->LogHandler("DEBUG_ADS: line " + std::to_string(i));
  // Fatal, because front and back below need a list that is not empty.
  ASSERT_EQ(panel->Lines().size(), 50u);
  EXPECT_EQ(panel->Lines().front(), "DEBUG_ADS: line 51");
  EXPECT_EQ(panel->Lines().back(), "DEBUG_ADS: line 2") << "the 51st pushed out the first";
  // The text joins the lines with newlines in the same order as the list; the rfind from position
  // 0 checks only its beginning.
  EXPECT_EQ(panel->Text().rfind("DEBUG_ADS: line 51\nDEBUG_ADS: line 50\n", 0), 0u);
}

}  // namespace

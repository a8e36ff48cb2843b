/*
 * Checks the rules that decide which promoted app is drawn, whether its ad may still be shown, and
 * which media and links are accepted. The drawing order and the show and click counts live in the
 * preferences store, so those tests first set up a temporary store and then build objects again to
 * imitate a restart. Time is moved by shifting the wall clock's start, not by waiting. The media
 * and link checks keep no state and run from tables of input and expected verdict.
 */
#include "content/crosspromo/CrosspromoAds.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "content/crosspromo/AdsShowingCounters.h"
#include "content/crosspromo/CrosspromoMedia.h"
#include "engine/core/WallClock.h"
#include "engine/storage/PrefsStore.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace ZLK::Crosspromo {
namespace {

// The counters live in the preferences: each test gets a store of its own, never the user's.
struct TempPrefs {
  // Declared before `store`, which is built from its path; on destruction the store goes first and
  // the folder after it.
  test_support::TempFolder dir{"prefs"};
  engine::PrefsStore store{dir.path()};
};

Data::BackFillLocalizationData Entry(std::string main, std::vector<std::string> others) {
  Data::BackFillLocalizationData e;
  e.LanguageCode = "en";
  e.MainApp = std::move(main);
  e.OtherApps = std::move(others);
  return e;
}

// Each draw moves the stored counters on, so a second call continues the sequence. "-" marks a
// draw that gave no app.
std::vector<std::string> Draw(BackFillWaterafall& w, int n) {
  std::vector<std::string> out;
  for (int i = 0; i < n; ++i) out.push_back(w.GetNextApp().value_or("-"));
  return out;
}

// Draws alternate between the main app and the others, and the running app is never drawn. In
// these rows the entries listed after the running app are not drawn either: with E running and D,
// E, F listed, only D comes between the M draws. An empty list gives nothing at all, not even the
// main app.
TEST(BackFillWaterafall, DrawsFromATableOfListsAndRunningApps) {
  TempPrefs prefs;
  struct Case {
    const char* name;
    std::string own;
    std::vector<std::string> others;
    std::vector<std::string> draws;
  } cases[] = {
      {"running app not listed", "X", {"D", "E", "F"}, {"M", "D", "M", "E", "M", "F", "M", "D"}},
      {"running app third", "F", {"D", "E", "F"}, {"M", "D", "M", "E", "M", "D", "M", "E"}},
      {"running app second", "E", {"D", "E", "F"}, {"M", "D", "M", "D", "M", "D"}},
      {"running app is the main app", "M", {"D", "E"}, {"D", "D", "D"}},
      {"running app first of the others", "D", {"D", "E"}, {"M", "M", "M"}},
      {"no other apps", "X", {}, {"-", "-"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The counters outlast the waterfall, so without this a row would start where the previous one
    // stopped.
    engine::PrefsStore::Get().DeleteAll();
    BackFillWaterafall w(c.own, Entry("M", c.others), AdType::Interstitial);
    EXPECT_EQ(Draw(w, static_cast<int>(c.draws.size())), c.draws);
  }
}

// The counters are preferences: a waterfall built again (a new list, the next run) goes on where
// the last one stopped; each ad type has its own; a stored value below -1 reads as -1.
TEST(BackFillWaterafall, CountersPersistPerAdTypeAndAValueBelowMinusOneReadsAsMinusOne) {
  TempPrefs prefs;
  {
    BackFillWaterafall w("X", Entry("M", {"D", "E"}), AdType::Banner);
    EXPECT_EQ(Draw(w, 3), (std::vector<std::string>{"M", "D", "M"}));
  }
  // Same type and list as the block above, whose three draws ended on M; the next one is therefore
  // E, not D.
  BackFillWaterafall again("X", Entry("M", {"D", "E"}), AdType::Banner);
  EXPECT_EQ(Draw(again, 2), (std::vector<std::string>{"E", "M"}));
  BackFillWaterafall rewarded("X", Entry("M", {"D", "E"}), AdType::Rewarded);
  EXPECT_EQ(Draw(rewarded, 2), (std::vector<std::string>{"M", "D"}));
  // The main counter moves on every draw, from -1 to 4 over the five banner draws. The other
  // counter moves only when one of the others is drawn, so the two rewarded draws, M and D, take
  // it from -1 to 0.
  EXPECT_EQ(engine::PrefsStore::Get().GetInt("CROSSPROMO_MAIN_BANNER"), 4);
  EXPECT_EQ(engine::PrefsStore::Get().GetInt("CROSSPROMO_OTHER_REWARDED"), 0);

  // Written before the waterfall is built. Both values are expected to act like a fresh start,
  // giving M and then D, with a warning in the log.
  engine::PrefsStore::Get().SetInt("CROSSPROMO_MAIN_INTERSTITIAL", -40);
  engine::PrefsStore::Get().SetInt("CROSSPROMO_OTHER_INTERSTITIAL", -7);
  test_support::LogCapture log(engine::LogLevel::Warning);
  BackFillWaterafall broken("X", Entry("M", {"D", "E"}), AdType::Interstitial);
  EXPECT_EQ(Draw(broken, 2), (std::vector<std::string>{"M", "D"}));
  EXPECT_TRUE(log.Contains("read as -1"));
}

Data::AdTypeSettingsData Settings(int cooldown, int limit, int clicks) {
  Data::AdTypeSettingsData s;
  s.AdType = AdType::Interstitial;
  s.CooldownTimer = cooldown;
  s.LimitShow = limit;
  s.ClickDisable = clicks;
  return s;
}

// Adds to the current start, so waits pile up from step to step. The minutes are a double to allow
// 9.9, and the start must have been set before, as it is dereferenced.
void Later(double minutes) {
  engine::WallClock::SetStart(*engine::WallClock::start() +
                              std::chrono::duration_cast<std::chrono::system_clock::duration>(
                                  std::chrono::duration<double, std::ratio<60>>(minutes)));
}

// LimitShow 3, CooldownTimer 10, ClickDisable 2; each step acts, waits, and is checked; every step
// builds the counters again, as the next run would.
TEST(AdsShowingCounters, CooldownShowLimitAndClickLimitFromATableAcrossRestarts) {
  TempPrefs prefs;
  engine::WallClock::SetStart(*engine::WallClock::ParseLocal("2026-03-28T12:00"));
  const Data::AdTypeSettingsData settings = Settings(10, 3, 2);
  enum class Act { None, Show, Click };
  // A show at minute 0 blocks through 9.9 and is over at 10.1. The second show is over after
  // exactly 10 minutes, so the boundary counts as available. One click of two changes nothing. The
  // third show reaches the limit of 3, and from then on no wait helps, not even 1000 minutes.
  struct Step {
    Act act;
    double thenMinutes;
    bool available;
  } steps[] = {
      {Act::None, 0, true},  {Act::Show, 0, false}, {Act::None, 9.9, false}, {Act::None, 0.2, true},
      {Act::Show, 10, true}, {Act::Click, 0, true}, {Act::Show, 10, false},  {Act::None, 1000, false},
  };
  int i = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE("step " + std::to_string(i++));
    AdsShowingCounters counters("com.vantrel.dinodraw", "en", "FEATURED", settings);
    if (s.act == Act::Show) counters.Show();
    if (s.act == Act::Click) counters.Click();
    Later(s.thenMinutes);
    // Asks a newly built object, so the answer rests on what was stored and not on what `counters`
    // holds in memory.
    EXPECT_EQ(AdsShowingCounters("com.vantrel.dinodraw", "en", "FEATURED", settings).IsAvailable(), s.available);
  }
  // Two clicks end it too, before any show limit.
  const Data::AdTypeSettingsData clicksOnly = Settings(0, 100, 2);
  AdsShowingCounters other("com.vantrel.puzzlepals", "en", "FEATURED", clicksOnly);
  other.Click();
  EXPECT_TRUE(other.IsAvailable());
  other.Click();
  EXPECT_FALSE(other.IsAvailable());
}

TEST(AdsShowingCounters, AnotherAppOrLanguageStartsFromZeroAndTheKeyNamesKindTypeAndLanguage) {
  TempPrefs prefs;
  engine::WallClock::SetStart(*engine::WallClock::ParseLocal("2026-03-28T12:00"));
  // A limit of one show makes a single Show enough to tell a kept record from a fresh one.
  const Data::AdTypeSettingsData settings = Settings(10, 1, 5);
  AdsShowingCounters first("A", "en", "FEATURED", settings);
  // The app is not part of the key; it is kept in the record as BundleId. Two apps of the same
  // kind, type and language therefore share one slot, while another language has its own.
  EXPECT_EQ(first.Key(), "CROSSPROMO_FEATURED_INTERSTITIAL_en_COUNTERS");
  first.Show();
  EXPECT_FALSE(AdsShowingCounters("A", "en", "FEATURED", settings).IsAvailable());
  EXPECT_TRUE(AdsShowingCounters("A", "de", "FEATURED", settings).IsAvailable());
  EXPECT_TRUE(AdsShowingCounters("B", "en", "FEATURED", settings).IsAvailable());
  // The server switched back to A: B's fresh values replaced A's.
  EXPECT_TRUE(AdsShowingCounters("A", "en", "FEATURED", settings).IsAvailable());
  // This record was only asked about, never shown, yet it is already stored. The comparison is on
  // the exact text, so field order and the seven fraction digits of the time matter too.
  const std::string stored = engine::PrefsStore::Get().GetString("CROSSPROMO_FEATURED_INTERSTITIAL_de_COUNTERS");
  EXPECT_EQ(stored,
            R"({"BundleId":"A","ClickCounter":0,"ShowCounter":0,"LastShowTime":"0001-01-01T00:00:00.0000000"})");
}

TEST(AdsShowingCounters, UnreadableStoredCountersReadAsNewWithOneLogLine) {
  TempPrefs prefs;
  const Data::AdTypeSettingsData settings = Settings(0, 1, 1);
  // Covers text that does not parse, a document that is not an object, a counter of the wrong
  // type, and a time that is no date.
  for (const char* text :
       {"{not json", "[]", R"({"BundleId":"A","ClickCounter":"x","ShowCounter":0,"LastShowTime":""})",
        R"({"BundleId":"A","ClickCounter":0,"ShowCounter":0,"LastShowTime":"yesterday"})"}) {
    SCOPED_TRACE(text);
    engine::PrefsStore::Get().SetString("CROSSPROMO_FEATURED_INTERSTITIAL_en_COUNTERS", text);
    // Must exist before the counters are built, so that a warning written while loading is caught.
    test_support::LogCapture log(engine::LogLevel::Warning);
    AdsShowingCounters counters("A", "en", "FEATURED", settings);
    EXPECT_TRUE(counters.IsAvailable());
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(counters.Values().BundleId, "A");
  }
}

TEST(CrosspromoMedia, RefusesBodiesThatAreNoMediaOfTheirKind) {
  // The length is passed because the literal holds zero bytes, and a string built without it would
  // end at the first one.
  const std::string ftyp(
      "\0\0\0\x18"
      "ftypmp42\0\0\0\0mp42isom",
      24);
  const std::string mdat(
      "\0\0\0\x10"
      "mdat12345678",
      16);
  // The cut row keeps 30 of the 40 bytes, so it ends inside the second part and must be refused
  // although its beginning is intact.
  struct Case {
    const char* name;
    MediaKind kind;
    std::string bytes;
    bool kept;
  } cases[] = {
      {"a clip", MediaKind::Video, ftyp + mdat, true},
      {"a clip cut short", MediaKind::Video, (ftyp + mdat).substr(0, 30), false},
      {"an html page as a clip", MediaKind::Video, "<html><body>Not found</body></html>", false},
      {"a clip of no box", MediaKind::Video, "RIFF\0\0\0\0AVI LIST", false},
      {"an empty clip", MediaKind::Video, "", false},
      {"a png as a clip", MediaKind::Video, "\x89PNG\r\n\x1a\n", false},
      {"an html page as a picture", MediaKind::Image, "  <!DOCTYPE html><html></html>", false},
      {"a clip as a picture", MediaKind::Image, ftyp, false},
      {"a broken picture", MediaKind::Image, "\x89PNG\r\n\x1a\nbroken", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // RefuseMedia returns a value when it refuses, so an empty result means the body is kept.
    EXPECT_EQ(!RefuseMedia(c.kind, c.bytes).has_value(), c.kept);
  }
}

TEST(CrosspromoMedia, OnlyHttpsAndMarketLinksLeaveTheApp) {
  for (const char* ok :
       {"https://play.google.com/store/apps/details?id=a", "HTTPS://x.example", "market://details?id=a"})
    EXPECT_TRUE(IsAllowedPromotedUrl(ok)) << ok;
  for (const char* bad :
       {"http://x.example", "javascript:alert(1)", "file:///etc/passwd", "intent://x", "https://", "", "mailto:a@b.c"})
    EXPECT_FALSE(IsAllowedPromotedUrl(bad)) << bad;
}

}  // namespace
}  // namespace ZLK::Crosspromo

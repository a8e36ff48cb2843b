/*
 * Checks the typed preference values, each of which ties a key and a default to the shared store.
 * Reads and writes go through the store every time, so two values with the same key see each
 * other's changes and a reopened store still answers. Times are stored as text with a local
 * offset, which makes the time zone of the process part of the input. The time tests therefore set
 * TZ themselves and put the old setting back afterwards.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>

#include "app/prefs/SerializedPrefsBool.h"
#include "app/prefs/SerializedPrefsFloat.h"
#include "app/prefs/SerializedPrefsInt.h"
#include "app/prefs/SerializedPrefsString.h"
#include "app/prefs/SerializedPrefsTime.h"
#include "tests/app/files/AppStorageFixture.h"

using namespace std::chrono;

namespace {

class SerializedPrefsTest : public app_test::AppStorageFixture {};

TEST_F(SerializedPrefsTest, BoolDefaultsWritesAndSharesItsKey) {
  SerializedPrefsBool flag("APP_FIRST_LAUNCH", true);
  EXPECT_TRUE(flag.Value());
  EXPECT_FALSE(store_->HasKey("APP_FIRST_LAUNCH"));  // reading never writes
  flag.SetValue(false);
  // The default is true again, so a false here can only come from the store.
  SerializedPrefsBool same("APP_FIRST_LAUNCH", true);
  EXPECT_FALSE(same.Value());
  EXPECT_EQ(store_->GetInt("APP_FIRST_LAUNCH", -1), 0);
  SerializedPrefsInt asInt("APP_FIRST_LAUNCH", 0);
  // A bool is kept as an int, and a value other than 0 or 1 must still read as true: 2 gives true
  // and stays 2 in the store.
  asInt = 2;
  EXPECT_TRUE(flag.Value());
  EXPECT_EQ(store_->GetInt("APP_FIRST_LAUNCH"), 2);
  SerializedPrefsBool falseByDefault("other", false);
  EXPECT_FALSE(falseByDefault.Value());
}

TEST_F(SerializedPrefsTest, ValuesGoStraightToTheStoreAndSurviveARestart) {
  SerializedPrefsInt age("USER_AGE", -1);
  SerializedPrefsFloat total("Common.TotalSessionTimer", 0.5f);
  SerializedPrefsString language("SAVED_LANGUAGE_CODE", "en");
  EXPECT_EQ(age.Value(), -1);
  EXPECT_EQ(total.Value(), 0.5f);
  EXPECT_EQ(language.Value(), "en");
  age = 5;
  total = 61.25f;
  language = "ar";
  store_->SetInt("USER_AGE", 6);  // no cache in the typed value
  EXPECT_EQ(age.Value(), 6);
  // The typed values were made before the store is reopened and are used again after it, so they
  // must not hold on to anything from the old one.
  OpenStore();
  EXPECT_EQ(age.Value(), 6);
  EXPECT_EQ(total.Value(), 61.25f);
  EXPECT_EQ(language.Value(), "ar");
}

// The pattern prints the local offset; these tests fix the zone through TZ (POSIX signs are inverted).
class SerializedPrefsTimeTest : public SerializedPrefsTest {
 protected:
  // The old value is copied into a string because the pointer from getenv may stop being valid
  // once setenv changes the variable.
  void SetUp() override {
    SerializedPrefsTest::SetUp();
    const char* tz = std::getenv("TZ");
    hadTz_ = tz != nullptr;
    if (tz) oldTz_ = tz;
    SetZone("UTC-3");
  }
  void TearDown() override {
    if (hadTz_) {
      setenv("TZ", oldTz_.c_str(), 1);
    } else {
      // An unset TZ differs from an empty one, so it is removed again and not set to an empty
      // text.
      unsetenv("TZ");
    }
    tzset();
    SerializedPrefsTest::TearDown();
  }
  static void SetZone(const char* posix) {
    setenv("TZ", posix, 1);
    // The C library reads TZ into its own state, and tzset makes the new zone take effect there.
    tzset();
  }
  static system_clock::time_point Utc(int y, unsigned mo, unsigned d, int h, int mi, int s) {
    return sys_days{year{y} / month{mo} / day{d}} + hours{h} + minutes{mi} + seconds{s};
  }
  bool hadTz_ = false;
  std::string oldTz_;
};

TEST_F(SerializedPrefsTimeTest, FormatsTheTwelveHourPatternWithTheLocalOffset) {
  struct Case {
    const char* zone;
    system_clock::time_point utc;
    const char* text;
  };
  // With UTC-3 local time is three hours ahead: 11:07:09 becomes 14:07:09, written 02 PM, and
  // 21:00 becomes midnight of the next day, written 12 AM. With UTC+5:30 it is behind, so 03:00 on
  // January 1 becomes 09.30 PM on December 31 of the year before.
  const Case cases[] = {
      {"UTC-3", Utc(2024, 3, 5, 11, 7, 9), "2024.03.05 02.07.09 PM +03:00"},
      {"UTC-3", Utc(2024, 3, 4, 21, 0, 0), "2024.03.05 12.00.00 AM +03:00"},
      {"UTC-3", Utc(2024, 3, 5, 9, 30, 0), "2024.03.05 12.30.00 PM +03:00"},
      {"UTC0", Utc(1999, 12, 31, 23, 59, 59), "1999.12.31 11.59.59 PM +00:00"},
      {"UTC+5:30", Utc(2024, 1, 1, 3, 0, 0), "2023.12.31 09.30.00 PM -05:30"},
  };
  for (const auto& c : cases) {
    SetZone(c.zone);
    EXPECT_EQ(SerializedPrefsTime::Format(c.utc), c.text) << c.zone;
    EXPECT_EQ(SerializedPrefsTime::Parse(c.text), c.utc) << c.text;
  }
}

TEST_F(SerializedPrefsTimeTest, RoundTripsToTheSecondAndDropsFractions) {
  // The default carries 999 ms and must come back cut to the second, not rounded up, just like a
  // stored value.
  SerializedPrefsTime stamp("stamp", Utc(2020, 2, 29, 12, 0, 0) + milliseconds{999});
  EXPECT_EQ(stamp.Value(), Utc(2020, 2, 29, 12, 0, 0));
  auto written = Utc(2024, 3, 5, 11, 7, 9) + microseconds{123456};
  stamp = written;
  EXPECT_EQ(store_->GetString("stamp"), "2024.03.05 02.07.09 PM +03:00");
  EXPECT_EQ(stamp.Value(), Utc(2024, 3, 5, 11, 7, 9));
  // Read in another zone: the stored offset decides the instant.
  SetZone("UTC+8");
  // The text says 14:07:09 at +03:00, so it is still 11:07:09 UTC although the local zone is now
  // eight hours behind.
  EXPECT_EQ(stamp.Value(), Utc(2024, 3, 5, 11, 7, 9));
}

TEST_F(SerializedPrefsTimeTest, AStoredTextOffThePatternLogsAndReadsTheDefault) {
  const auto fallback = Utc(2001, 1, 1, 0, 0, 0);
  SerializedPrefsTime stamp("stamp", fallback);
  // Each text breaks the pattern in one place, such as an hour outside 1 to 12, a day that
  // February lacks, lower-case pm, an offset without its colon or a trailing space. One slip must
  // be enough to refuse the whole text.
  const char* bad[] = {"",
                       "2024-03-05 02.07.09 PM +03:00",
                       "2024.03.05 14.07.09 PM +03:00",
                       "2024.03.05 00.07.09 AM +03:00",
                       "2024.02.30 02.07.09 PM +03:00",
                       "2024.03.05 02.07.09 pm +03:00",
                       "2024.03.05 02.07.09 PM +0300",
                       "2024.03.05 02.07.09 PM +15:00",
                       "2024.03.05 02.07.60 PM +03:00",
                       "2024.03.05 02.07.09 PM +03:00 ",
                       "2024.03.05 02.07.09 XM +03:00"};
  for (const char* text : bad) {
    store_->SetString("stamp", text);
    problems_.clear();
    EXPECT_EQ(stamp.Value(), fallback) << text;
    // Exactly one message per read: a refused text must not be reported again by a later stage of
    // parsing.
    EXPECT_EQ(problems_.size(), 1u) << text;
  }
}

}  // namespace

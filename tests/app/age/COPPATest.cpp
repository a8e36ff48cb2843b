/*
 * Checks the stored user age and the answer drawn from it, whether the user counts as a child. The
 * age lives in the store under one key, so new COPPA objects read what earlier ones wrote. Setting
 * an age stores it first and then calls the listeners.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "app/age/COPPA.h"
#include "tests/app/files/AppStorageFixture.h"

namespace {

class COPPATest : public app_test::AppStorageFixture {};

// No age stored counts as a child; a stored 0 is an age like any other.
TEST_F(COPPATest, IsUnderAgeByStoredAge) {
  struct Case {
    std::optional<int> stored;
    bool exists;
    int age;
    bool under;
  };
  // The limit lies between 12 and 13. A missing age and a stored 0 both read as age 0, so
  // AgeExists is what tells them apart.
  const Case cases[] = {
      {std::nullopt, false, 0, true}, {0, true, 0, true},    {5, true, 5, true},
      {12, true, 12, true},           {13, true, 13, false}, {40, true, 40, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "none");
    // The store is shared by all cases, so the age of the previous one has to go before the case
    // without an age can hold.
    store_->DeleteKey(COPPA::UserAgePrefs);
    if (c.stored) store_->SetInt(COPPA::UserAgePrefs, *c.stored);
    COPPA coppa;
    EXPECT_EQ(coppa.AgeExists(), c.exists);
    EXPECT_EQ(coppa.UserAge(), c.age);
    EXPECT_EQ(coppa.IsUnderAge(), c.under);
  }
}

TEST_F(COPPATest, SetAgeStoresThenTellsEveryListenerInOrderEachTime) {
  COPPA coppa;
  std::vector<int> heard;
  // Reads the age inside the callback, so hearing 5 proves it was stored before the call. The
  // second listener negates it, which makes the order visible; setting the same age again is
  // announced again.
  coppa.OnAgeUpdate.Add([&] { heard.push_back(coppa.UserAge()); });
  coppa.OnAgeUpdate.Add([&] { heard.push_back(-coppa.UserAge()); });
  coppa.SetAge(5);
  coppa.SetAge(5);
  EXPECT_EQ(heard, (std::vector<int>{5, -5, 5, -5}));
  EXPECT_EQ(store_->GetInt("USER_AGE", -1), 5);
  OpenStore();
  EXPECT_TRUE(COPPA().AgeExists()) << "kept across a restart";
  store_->DeleteKey("USER_AGE");
  EXPECT_FALSE(COPPA().AgeExists());
}

TEST_F(COPPATest, ANegativeAgeIsLoggedAndKeptAsAChild) {
  COPPA coppa;
  int heard = 0;
  coppa.OnAgeUpdate.Add([&] { ++heard; });
  test_support::LogCapture log(engine::LogLevel::Warning);
  coppa.SetAge(-3);
  EXPECT_EQ(heard, 1);
  EXPECT_TRUE(coppa.AgeExists());
  // A negative age is read back as 0, while the log line keeps the -3 that was given.
  EXPECT_EQ(coppa.UserAge(), 0);
  EXPECT_TRUE(coppa.IsUnderAge());
  EXPECT_EQ(log.Count("COPPA: age -3"), 1);
}

}  // namespace

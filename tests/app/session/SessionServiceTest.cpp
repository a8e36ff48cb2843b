/*
 * Runs the session service through one or two app starts against a shared preference store. A
 * second service object stands for the next run, with OpenStore between the two, so whatever the
 * second one knows must have come through the store. The lambda given to the constructor answers
 * whether the run was opened from the rating reminder.
 */
#include "app/session/SessionService.h"

#include <gtest/gtest.h>

#include "tests/app/files/AppStorageFixture.h"

namespace {

class SessionServiceTest : public app_test::AppStorageFixture {};

TEST_F(SessionServiceTest, FirstLaunchHoldsForTheWholeFirstRunOnly) {
  SessionService first([] { return false; });
  first.Initialize();
  EXPECT_TRUE(first.IsFirstLaunch());
  EXPECT_TRUE(first.Data().IsFirstLaunch);
  first.FirstLaunchReported();
  // The fallback of -1 tells a stored 0 from a key that was never written. The running service
  // still answers true afterwards, as the answer holds for its whole run.
  EXPECT_EQ(store_->GetInt(SessionService::FirstLaunchPrefsName, -1), 0);
  EXPECT_TRUE(first.IsFirstLaunch());
  OpenStore();
  SessionService second([] { return false; });
  second.Initialize();
  EXPECT_FALSE(second.IsFirstLaunch());
}

TEST_F(SessionServiceTest, ARunThatNeverReportedItsFirstLaunchLeavesTheNextOneFirstToo) {
  SessionService first([] { return false; });
  first.Initialize();
  EXPECT_TRUE(first.IsFirstLaunch());
  OpenStore();
  SessionService second([] { return false; });
  second.Initialize();
  EXPECT_TRUE(second.IsFirstLaunch());
}

TEST_F(SessionServiceTest, RateByPushIsAnsweredOncePerRunOpenedFromTheReminder) {
  SessionService fromPush([] { return true; });
  fromPush.Initialize();
  EXPECT_TRUE(fromPush.Data().OpenedWithRateByPush);
  EXPECT_TRUE(fromPush.NeedToShowRateByPush());
  // The first question uses the answer up, so asking twice gives true, then false.
  EXPECT_FALSE(fromPush.NeedToShowRateByPush());
  SessionService plain([] { return false; });
  plain.Initialize();
  EXPECT_FALSE(plain.NeedToShowRateByPush());
}

TEST_F(SessionServiceTest, TheRecordStartsWithItem4OfGobbiAndIsShared) {
  SessionService session([] { return false; });
  SessionData& early = session.Data();  // before the initialise pass
  session.Initialize();
  // Addresses are compared, not contents: a reference taken early must still see later writes, as
  // the last two lines confirm.
  EXPECT_EQ(&session.Data(), &early);
  EXPECT_EQ(early.CharacterId, CharacterID::Gobbi);
  EXPECT_EQ(early.ItemId, ItemId::Item4);
  EXPECT_EQ(early.DrawMode, DrawMode::Item);
  session.Data().CharacterId = CharacterID::Plinn;
  EXPECT_EQ(early.CharacterId, CharacterID::Plinn);
}

}  // namespace

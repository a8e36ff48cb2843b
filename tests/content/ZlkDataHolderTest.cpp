/*
 * Checks how ZlkDataHolder takes in records: a setter stores the record, stamps it with the
 * holder's clock and then fires that dataset's event, while a null record is refused with a log
 * line. The fixture supplies a clock the tests move by hand and writes each event's name into one
 * list, so both the number and the order of announcements can be compared.
 */
#include "content/ZlkDataHolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/platform/AppPlatform.h"
#include "support/LogCapture.h"

namespace ZLK {
namespace {
using std::chrono::system_clock;

class ZlkDataHolderTest : public ::testing::Test {
 protected:
  // The clock reads the fixture's now at every call, so a test that moves now changes the next
  // stamp.
  ZlkDataHolderTest() : holder([this] { return now; }) {
    auto log = [this](const char* name) { return [this, name] { events.push_back(name); }; };
    holder.OnPlatformDataUpdated += log("PlatformData");
    holder.OnAppInfoDataUpdated += log("AppInfoData");
    holder.OnMediationDataUpdated += log("MediationData");
    holder.OnCrosspromoBackFillDataUpdated += log("BackFill");
    holder.OnCrosspromoFeaturedDataUpdated += log("Featured");
    holder.OnCrosspromoIconDataUpdated += log("Icon");
    holder.OnAssetBundlesDataUpdated += log("AssetBundles");
  }
  static std::shared_ptr<Data::PlatformData> Catalogue(std::vector<std::pair<std::string, std::string>> apps) {
    auto p = std::make_shared<Data::PlatformData>();
    for (auto& [category, bundle] : apps) {
      Data::CategoryData c;
      c.CategoryId = category;
      c.AppsList.push_back({"", bundle});
      p->CategoriesData.push_back(c);
    }
    return p;
  }

  // Declared before holder so that it is set before the holder's constructor could ask for the
  // time. A fixed moment away from the epoch also differs from a default time_point, such as the
  // one seen starts with.
  system_clock::time_point now = system_clock::time_point(std::chrono::hours(1000));
  ZlkDataHolder holder;
  std::vector<std::string> events;
};

TEST_F(ZlkDataHolderTest, EachSetterStoresStampsAndThenAnnouncesOnce) {
  auto info = std::make_shared<Data::AppInfoData>();
  system_clock::time_point seen{};
  // Reads the record through the holder from inside the event, which proves that storing and
  // stamping come before the announcement.
  holder.OnAppInfoDataUpdated += [&] { seen = holder.AppInfoData->LastUpdateTime; };
  holder.SetAppInfoData(info);
  EXPECT_EQ(holder.AppInfoData, info);
  EXPECT_EQ(seen, now) << "the handler reads the new record, stamped";
  holder.SetMediationData(std::make_shared<Data::MediationData>());
  holder.SetAssetBundlesData(std::make_shared<Data::AssetBundlesData>());
  // The same record again: announced again, stamp moved.
  now += std::chrono::seconds(90);
  holder.SetAppInfoData(info);
  // The stamp lives in the shared record itself, so info shows the new time, 90 seconds on,
  // without being fetched again.
  EXPECT_EQ(info->LastUpdateTime, now);
  EXPECT_EQ(events, (std::vector<std::string>{"AppInfoData", "MediationData", "AssetBundles", "AppInfoData"}));
}

TEST_F(ZlkDataHolderTest, TheFirstListMakesTheCrosspromoHolderAndTheOthersFillIt) {
  EXPECT_FALSE(holder.CrosspromoData);
  auto back = std::make_shared<Data::BackFillData>();
  holder.SetCrosspromoBackFillData(back);
  ASSERT_TRUE(holder.CrosspromoData);
  auto crosspromo = holder.CrosspromoData;
  EXPECT_EQ(crosspromo->BackFillData, back);
  EXPECT_FALSE(crosspromo->FeaturedData);
  EXPECT_FALSE(crosspromo->IconData);
  holder.SetCrosspromoFeaturedData(std::make_shared<Data::FeaturedData>());
  holder.SetCrosspromoIconData(std::make_shared<Data::IconData>());
  // Still the same object: later lists fill the holder the first one made, so a pointer taken
  // earlier stays current.
  EXPECT_EQ(holder.CrosspromoData, crosspromo);
  EXPECT_TRUE(crosspromo->FeaturedData && crosspromo->IconData);
  EXPECT_EQ(back->LastUpdateTime, now);
  EXPECT_EQ(events, (std::vector<std::string>{"BackFill", "Featured", "Icon"}));
}

TEST_F(ZlkDataHolderTest, ThePlatformDataFindsTheOwnAppsCategory) {
  // The identifier is set before SetPlatform, after which BundleId holds it; the category search
  // below compares against that id.
  Common::AppPlatform::SetApplicationIdentifier("com.own");
  holder.SetPlatform(Platform::iOS);
  EXPECT_EQ(holder.BundleId, "com.own");
  EXPECT_EQ(holder.Platform, Platform::iOS);
  EXPECT_TRUE(events.empty());
  struct Case {
    std::vector<std::pair<std::string, std::string>> apps;
    std::string category;
  } cases[] = {
      {{{"Learning", "com.other"}, {"Creativity", "com.own"}}, "Creativity"},
      {{{"First", "com.own"}, {"Second", "com.own"}}, "First"},
      {{{"Learning", "com.other"}, {"Creativity", "COM.OWN"}}, ""},
      {{}, ""},
  };
  // The cases share one holder and their order matters: after "First" is found, the case with
  // COM.OWN must bring CategoryId back to empty, so a category left over from the previous data
  // would fail.
  for (const Case& c : cases) {
    events.clear();
    holder.SetPlatformData(Catalogue(c.apps));
    EXPECT_EQ(holder.CategoryId, c.category);
    EXPECT_EQ(events, std::vector<std::string>{"PlatformData"}) << "announced even when the app is in no category";
  }
}

TEST_F(ZlkDataHolderTest, NoneIsRefusedAndTheHeldRecordKept) {
  auto info = std::make_shared<Data::AppInfoData>();
  holder.SetAppInfoData(info);
  events.clear();
  test_support::LogCapture log;
  holder.SetAppInfoData(nullptr);
  holder.SetCrosspromoIconData(nullptr);
  holder.SetPlatformData(nullptr);
  EXPECT_EQ(holder.AppInfoData, info);
  // A refused list must not create the empty crosspromo holder either.
  EXPECT_FALSE(holder.CrosspromoData);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(log.Count("ZlkDataHolder: no"), 3);
}

}  // namespace
}  // namespace ZLK

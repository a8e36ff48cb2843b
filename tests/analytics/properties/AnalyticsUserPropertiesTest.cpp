/*
 * Checks which user properties reach analytics, in which order and with which values. A run starts
 * with a pass of five values in a fixed order, and later changes are added behind them, so the
 * tests read positions from the front or the back of the list. Ad counts are driven by raising the
 * shown event of the fake ads service, and they live in the store, so they go on in the next run.
 */
#include "analytics/properties/AnalyticsUserProperties.h"

#include <gtest/gtest.h>

#include "tests/analytics/AnalyticsFixture.h"

namespace {
using Advertisment::AdType;
using Analytics::AnalyticsUserPropertyId;

// Adds nothing of its own: the tests raise the OnShowed event it inherits, and the properties
// service hears it through the binding.
class FakeAds : public Advertisment::IAdvertismentEvents {};

class AnalyticsUserPropertiesTest : public analytics_test::AnalyticsFixture {
 protected:
  void BindMore(engine::di::Container& c) override {
    c.BindAs<FakeAds, Advertisment::IAdvertismentEvents>().FromInstance(&ads);
  }
  FakeAds ads;
};

// Every property sends its start value in the initialisation pass: the app's language (not the
// device's), the stored cycle and the stored ad counts.
TEST_F(AnalyticsUserPropertiesTest, TheFirstPassSendsTheAppLanguageTheCycleAndTheCounts) {
  texts.LocalizationChange("de", true);
  Start(2);
  EXPECT_EQ(PropertyValues(), (std::vector<std::string>{"Language=de", "CycleNumber=2", "BannersPerUser=0",
                                                        "InterstitialsPerUser=0", "RewardsPerUser=0"}));
}

TEST_F(AnalyticsUserPropertiesTest, ShownAdsCountAcrossRunsExceptTheAppsOwnPlacements) {
  Start();
  ads.OnShowed.Invoke("Banner", AdType::Banner, "");
  ads.OnShowed.Invoke("Banner", AdType::Banner, "");
  // This placement and the next belong to the app's own promotion. Both are of the interstitial
  // type, yet no InterstitialsPerUser value may follow and the stored count stays 0.
  ads.OnShowed.Invoke("CrosspromoFeaturedInterstitial", AdType::Interstitial, "");
  ads.OnShowed.Invoke("ZlkCrosspromoBackFill", AdType::Interstitial, "");
  ads.OnShowed.Invoke("Rewarded", AdType::Rewarded, "tag");
  auto values = PropertyValues();
  // Skips the five values of the first pass, leaving those caused by the events. The count is sent
  // after each banner, so 1 and 2 both appear.
  std::vector<std::string> later(values.begin() + 5, values.end());
  EXPECT_EQ(later, (std::vector<std::string>{"BannersPerUser=1", "BannersPerUser=2", "RewardsPerUser=1"}));
  size_t lines = 0;
  for (const auto& l : debug.lines)
    lines += l.find("ANALYTICS: PROPERTY: set BannersPerUser to value 2") != std::string::npos;
  EXPECT_EQ(lines, 1u);
  Restart();
  Start();
  values = PropertyValues();
  // A pass ends with banners, interstitials and rewards, so the banner count is third from the
  // end. The 2 comes from the previous run's store.
  EXPECT_EQ(values[values.size() - 3], "BannersPerUser=2");
  EXPECT_EQ(store->GetInt("ADS_COUNTER_BannersPerUser"), 2);
  EXPECT_EQ(store->GetInt("ADS_COUNTER_InterstitialsPerUser"), 0);
}

TEST_F(AnalyticsUserPropertiesTest, TheCycleAndLanguageFollowTheirServicesAndUnknownIdsAreIgnored) {
  Start();
  Get<Common::Architecture::SavesService>().SetCycleNumber(5);
  auto& properties = Get<Analytics::IAnalyticsUserProperties>();
  properties.SetPropertyValue(AnalyticsUserPropertyId::Language, "fr");
  // 99 is no known id. Had it sent something, the last two values compared below would no longer
  // be the cycle and the language.
  properties.SetPropertyValue(static_cast<AnalyticsUserPropertyId>(99), "x");
  auto values = PropertyValues();
  EXPECT_EQ(std::vector<std::string>(values.end() - 2, values.end()),
            (std::vector<std::string>{"CycleNumber=5", "Language=fr"}));
}

}  // namespace

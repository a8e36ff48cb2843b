#include "ads/CrosspromoZones.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/ZlkDataHolder.h"
#include "content/crosspromo/CrosspromoController.h"
#include "content/crosspromo/ICrosspromoAdsViewController.h"
#include "engine/core/World.h"

namespace ZLK::Mediation::Adapters::Crosspromo {
namespace {
using namespace ZLK::Crosspromo::AdsView;

class Views : public ICrosspromoAdsViewController {
 public:
  struct Group : ICrosspromoBannerGroupView,
                 ICrosspromoInterstitialGroupView,
                 ICrosspromoRewardGroupView,
                 ICrosspromoIconGroupView {
    int shows = 0;
    void Show(MediationNetwork, SpritePtr) override { ++shows; }
    void Show(MediationNetwork, const std::string&) override { ++shows; }
    void Show(MediationNetwork, const std::string&, SpritePtr, const std::string&) override { ++shows; }
    void Show(SpritePtr, const std::string&, std::function<void()>, std::function<void()>) override { ++shows; }
    void SetPause(bool) override {}
    void Hide() override {}
    bool IsShowed() const override { return false; }
  } group;
  ICrosspromoBannerGroupView& BannerGroupView() override { return group; }
  ICrosspromoInterstitialGroupView& InterstitialGroupView() override { return group; }
  ICrosspromoRewardGroupView& RewardGroupView() override { return group; }
  ICrosspromoIconGroupView& IconGroupView() override { return group; }
  void RefreshState() override {}
  void ShowZlkParentControl() override {}
};

class CrosspromoZonesTest : public ::testing::Test {
 protected:
  CrosspromoZonesTest() {
    auto own = std::make_shared<Data::AppInfoData>();
    own->MediationModulesStatuses = std::make_shared<Data::MediationModulesStatuses>();
    own->MediationModulesStatuses->CrosspromoBackFill = true;
    holder.SetAppInfoData(own);
    controller = world.CreateGameObject("CrosspromoController")->AddComponent<ZLK::Crosspromo::CrosspromoController>();
    ZLK::Crosspromo::CrosspromoServices s;
    s.zlkDataHolder = &holder;
    s.adsViewController = &views;
    controller->Set(s);
    controller->Initialize();
    RegisterClasses(controller);
  }
  ~CrosspromoZonesTest() override { controller->Dispose(); }

  std::unique_ptr<IAdsZone> Make(MediationNetwork network, AdType type) {
    for (const auto& [n, name] : AdaptersData::AdaptersDictionary())
      if (n == network) adapters.push_back((*AdaptersData::GetAdapterType(name))());
    const ZoneMaker* make = AdaptersData::GetZoneType(network, type);
    EXPECT_NE(make, nullptr);
    Data::MediationZoneData record;
    record.Network = network;
    record.DefaultZoneId = "z";
    return (*make)(*adapters.back(), record);
  }

  engine::World world;
  ZlkDataHolder holder;
  Views views;
  ZLK::Crosspromo::CrosspromoController* controller = nullptr;
  std::vector<std::unique_ptr<AbstractMediationNetworkAdapter>> adapters;
};

// A back-fill interstitial zone whose ad is ready answers a load inside the call; a featured one
// without any list answers a failed load the same way.
TEST_F(CrosspromoZonesTest, ALoadIsAnsweredInsideTheCall) {
  struct Case {
    MediationNetwork network;
    bool loaded;
  } cases[] = {{MediationNetwork::CrosspromoBackFill, true}, {MediationNetwork::CrosspromoFeatured, false}};
  for (const Case& c : cases) {
    auto zone = Make(c.network, AdType::Interstitial);
    int loads = 0, fails = 0;
    zone->OnLoad.Add([&] { ++loads; });
    zone->OnFailedLoad.Add([&] { ++fails; });
    zone->Load();
    EXPECT_EQ(loads, c.loaded ? 1 : 0);
    EXPECT_EQ(fails, c.loaded ? 0 : 1);
    EXPECT_EQ(zone->IsLoaded(), c.loaded);
    EXPECT_FALSE(zone->IsLoadingInProgress());
    EXPECT_EQ(zone->ZoneData().ZoneId, "z");
  }
}

// The featured banner zone subscribes at its first load, the others at their first show.
TEST_F(CrosspromoZonesTest, TheFeaturedBannerSubscribesAtItsFirstLoadTheOthersAtTheirFirstShow) {
  auto featuredBanner = Make(MediationNetwork::CrosspromoFeatured, AdType::Banner);
  auto backFillRewarded = Make(MediationNetwork::CrosspromoBackFill, AdType::Rewarded);
  featuredBanner->Load();
  backFillRewarded->Load();
  EXPECT_TRUE(dynamic_cast<CrosspromoZone*>(featuredBanner.get())->Subscribed());
  EXPECT_FALSE(dynamic_cast<CrosspromoZone*>(backFillRewarded.get())->Subscribed());
  dynamic_cast<IRewardZone*>(backFillRewarded.get())->Show("tag");
  EXPECT_TRUE(dynamic_cast<CrosspromoZone*>(backFillRewarded.get())->Subscribed());
}

}  // namespace
}  // namespace ZLK::Mediation::Adapters::Crosspromo

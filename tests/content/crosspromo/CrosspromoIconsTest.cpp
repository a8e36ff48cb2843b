/*
 * Runs the real icon controller against a cache laid down on disk and checks when an icon is
 * available and what showing and clicking it do. Prepare writes the promoted app's record and
 * icons, stores the foreground time, starts the load manager and then builds the controller over
 * the shared services struct. Each test then asks the controller for availability, and the gate
 * and opener doubles record what a click passes to them.
 */
#include "content/crosspromo/CrosspromoIcons.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/parental/IParentalControl.h"
#include "app/session/AppTimeCounterService.h"
#include "content/crosspromo/CrosspromoFixture.h"
#include "content/loader/LoadPath/LoadPaths.h"
#include "engine/platform/IUrlOpener.h"
#include "engine/storage/PrefsStore.h"

namespace ZLK::Crosspromo::Icon {
namespace {
using crosspromo_test::AppPath;
using test_support::ContentServer;

const std::string kTrain = "com.vantrel.countingtrain";

// Runs the transition inside the call, so a click has finished its work by the time Click returns;
// the recorded modes tell how many questions were asked.
class Gate : public ParentalControl::IParentalControl {
 public:
  std::vector<ParentalControl::ParentalControlShowMode> modes;
  std::string Question() const override { return "?"; }
  void ControlTransition(std::function<void()> t, ParentalControl::ParentalControlShowMode m) override {
    modes.push_back(m);
    t();  // the adult answered
  }
};
// Reports success without launching anything and keeps each address in call order.
class Opener : public engine::IUrlOpener {
 public:
  std::vector<std::string> opened;
  bool Open(const std::string& url) override {
    opened.push_back(url);
    return true;
  }
};

class CrosspromoIconsTest : public crosspromo_test::CrosspromoFixture {
 protected:
  // An earlier run left train's record and icons in the cache; no server answers now.
  void Prepare(float totalSeconds, bool cacheIcon = true) {
    PointNowhere();
    std::string error;
    // The record is parsed and written back through the document writer instead of copying the
    // served JSON, so the cache file has the form the writer produces.
    auto record = Data::ParseDocument<Data::AppInfoData>(
        ReadBytes(ContentServer::TreeRoot() + AppPath("Learning", kTrain, "AppInfo.json")), error);
    ASSERT_TRUE(record);
    ASSERT_TRUE(Common::Utils::FileManager::Save(Loader::LoadPaths::GetCrosspromoAppInfoCachePath(kTrain),
                                                 Data::WriteDocument(*record)));
    const std::string icon =
        ReadBytes(ContentServer::MediaRoot() + AppPath("Learning", kTrain, "Resources/IconBig.png"));
    if (cacheIcon) {
      WriteBytes(Cache("ZLK/Crosspromo/" + kTrain + "/Icon_Big.png"), icon);
      WriteBytes(Cache("ZLK/Crosspromo/" + kTrain + "/Icon_Small.png"), icon);
    }
    auto own = std::make_shared<Data::AppInfoData>();
    own->MediationModulesStatuses = std::make_shared<Data::MediationModulesStatuses>();
    own->MediationModulesStatuses->CrosspromoIcon = true;
    holder.SetAppInfoData(own);
    // Stored before the time service is created on the next line, so the total is already in place
    // whenever the service first reads it.
    engine::PrefsStore::Get().SetFloat(AppTimeCounterService::kTotalSessionTimerPrefsName, totalSeconds);
    time = world.CreateGameObject("AppTimeCounterService")->AddComponent<AppTimeCounterService>();
    StartManager();
    services.zlkDataHolder = &holder;
    services.localizationController = &localization;
    services.crosspromoLoadManager = manager;
    services.parentalControl = &gate;
    services.urlOpener = &opener;
    services.appTimeCounterService = time;
    icons = std::make_unique<IconController>(services);
    holder.SetCrosspromoIconData(List());
    icons->Refresh(*List(), "en");
    // The record reaches the manager over several frames; asking for availability earlier could
    // give false merely because nothing has loaded yet.
    RunUntil([&] { return manager->GetAppInfo(kTrain) != nullptr && Idle(); });
  }
  std::shared_ptr<Data::IconData> List() {
    auto data = std::make_shared<Data::IconData>();
    data->Default = std::make_shared<Data::IconLocalizationData>();
    auto& e = *data->Default;
    e.LanguageCode = "en";
    e.BundleId = kTrain;
    // Copied when the list is built, so a test has to change the flag before it calls Prepare.
    e.Enabled = enabled;
    e.ShowInApps = {holder.BundleId};
    Data::IconTypeSettingsData big;
    big.IconType = CrosspromoIconType::Big;
    // With no cooldown, the limit of one show is what makes the icon unavailable after Show.
    big.CooldownTimer = 0;
    big.LimitShow = 1;
    big.ClickDisable = 5;
    e.IconTypeSettings = {big};
    return data;
  }

  bool enabled = true;
  Gate gate;
  Opener opener;
  AppTimeCounterService* time = nullptr;
  CrosspromoServices services;
  std::unique_ptr<IconController> icons;
};

TEST_F(CrosspromoIconsTest, AnIconWaitsForThreeMinutesOfForegroundTime) {
  struct Case {
    float seconds;
    // The threshold is inclusive: 179 seconds is still too short, 180 is enough.
    bool available;
  } cases[] = {{0, false}, {179, false}, {180, true}, {5000, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    Prepare(c.seconds);
    EXPECT_EQ(icons->IsAvailable(CrosspromoIconType::Big), c.available);
    // WinPopup uses the big icon's file but has no settings of its own here, so no counters.
    EXPECT_FALSE(icons->IsAvailable(CrosspromoIconType::WinPopup));
    // Prepare creates a new manager and time service on each pass in the same world, so the old
    // ones are removed first, the manager being disposed before its object is destroyed.
    manager->Dispose();
    world.DestroyImmediate(manager->gameObject());
    world.DestroyImmediate(time->gameObject());
  }
}

// The debug switch skips the time, the list's switch and the caps, but never the record and file.
TEST_F(CrosspromoIconsTest, TheDebugSwitchSkipsTimeSwitchAndCapsButNotTheFile) {
  enabled = false;
  Prepare(0);
  EXPECT_FALSE(icons->IsAvailable(CrosspromoIconType::Big));
  // Set after the controller was built, yet the very next query obeys it.
  engine::PrefsStore::Get().SetInt(IconAd::kDebugPrefsKey, 1);
  EXPECT_TRUE(icons->IsAvailable(CrosspromoIconType::Big));
  icons->Show(CrosspromoIconType::Big);  // the show limit of 1 is reached
  EXPECT_TRUE(icons->IsAvailable(CrosspromoIconType::Big));
  // The file is looked for on each query, so deleting it changes the answer without another
  // Refresh.
  std::filesystem::remove(Cache("ZLK/Crosspromo/" + kTrain + "/Icon_Big.png"));
  EXPECT_FALSE(icons->IsAvailable(CrosspromoIconType::Big));
}

// A press counts the click and opens the store page through the gate's question.
TEST_F(CrosspromoIconsTest, AClickCountsAndOpensTheStorePageThroughTheGate) {
  Prepare(200);
  ASSERT_TRUE(icons->IsAvailable(CrosspromoIconType::Big));
  icons->Show(CrosspromoIconType::Big);
  EXPECT_FALSE(icons->IsAvailable(CrosspromoIconType::Big)) << "shown once of one";
  // The icon is already past its show limit here, and the press still goes through: the limit
  // governs availability, not clicks on an icon already shown.
  icons->Click(CrosspromoIconType::Big);
  EXPECT_EQ(opener.opened, (std::vector<std::string>{manager->GetAppInfo(kTrain)->CommonInfo->StoreUrl}));
  EXPECT_EQ(gate.modes.size(), 1u);
  EXPECT_EQ(icons->Ad(CrosspromoIconType::Big)->Counters()->Values().ClickCounter, 1);
}

}  // namespace
}  // namespace ZLK::Crosspromo::Icon

// The cross-promotion controller over views that record what they are asked to show, with the
// promoted apps' records handed to the load manager as if they had just loaded and their media laid
// in the cache by the test. No server answers: nothing a test does not lay down is ever there.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "app/parental/IParentalControl.h"
#include "content/crosspromo/CrosspromoController.h"
#include "content/crosspromo/CrosspromoFixture.h"
#include "content/crosspromo/ICrosspromoAdsViewController.h"
#include "content/loader/LoadPath/LoadPaths.h"
#include "content/loader/RemoteImage.h"
#include "engine/platform/IUrlOpener.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/storage/PrefsStore.h"

namespace crosspromo_test {

using ZLK::Crosspromo::AdsView::AdType;
using ZLK::Crosspromo::AdsView::CrosspromoAdContentType;
using ZLK::Crosspromo::AdsView::MediationNetwork;
using ZLK::Crosspromo::AdsView::SpritePtr;

inline const std::string kTrain = "com.vantrel.countingtrain";  // Learning
inline const std::string kDino = "com.vantrel.dinodraw";        // Creativity

// Any network but the two expected ones reads "other", so a wrong one shows up in the recorded
// line.
inline std::string NetworkName(MediationNetwork n) {
  return n == MediationNetwork::CrosspromoBackFill   ? "backfill"
         : n == MediationNetwork::CrosspromoFeatured ? "featured"
                                                     : "other";
}

// Each show as one line: "<view> <network> <what>", a picture as its size in pixels.
class RecordingViews : public ZLK::Crosspromo::AdsView::ICrosspromoAdsViewController {
 public:
  // All four views add to this one list, so the order of shows across different views can be
  // checked too.
  std::vector<std::string> shown;

  // Each nested view writes through a pointer to the RecordingViews that holds it. A copied or
  // moved RecordingViews would have views still adding to the first one's list, so it has to stay
  // where it was made.
  struct Banner : ZLK::Crosspromo::AdsView::ICrosspromoBannerGroupView {
    explicit Banner(RecordingViews* views) : v(views) {}
    RecordingViews* v;
    void Show(MediationNetwork n, SpritePtr s) override { v->Add("banner " + NetworkName(n) + " " + Size(s)); }
    // A video banner is recorded by its path and an image banner by its size, so the last word of
    // the line tells which overload was called.
    void Show(MediationNetwork n, const std::string& path) override { v->Add("banner " + NetworkName(n) + " " + path); }
    void SetPause(bool) override {}
    void Hide() override {}
    // None of the views ever says it is showed, and Hide does nothing, so a show leaves no state
    // behind for the next one.
    bool IsShowed() const override { return false; }
  } banner{this};
  struct Interstitial : ZLK::Crosspromo::AdsView::ICrosspromoInterstitialGroupView {
    explicit Interstitial(RecordingViews* views) : v(views) {}
    RecordingViews* v;
    void Show(MediationNetwork n, SpritePtr s) override { v->Add("interstitial " + NetworkName(n) + " " + Size(s)); }
    void Hide() override {}
    bool IsShowed() const override { return false; }
  } interstitial{this};
  struct Reward : ZLK::Crosspromo::AdsView::ICrosspromoRewardGroupView {
    explicit Reward(RecordingViews* views) : v(views) {}
    RecordingViews* v;
    // For a 512x512 picture the line reads "rewarded featured <path> 512x512 <text>".
    void Show(MediationNetwork n, const std::string& path, SpritePtr s, const std::string& text) override {
      v->Add("rewarded " + NetworkName(n) + " " + path + " " + Size(s) + " " + text);
    }
    void Hide() override {}
    bool IsShowed() const override { return false; }
  } reward{this};
  struct Icon : ZLK::Crosspromo::AdsView::ICrosspromoIconGroupView {
    explicit Icon(RecordingViews* views) : v(views) {}
    RecordingViews* v;
    // Both callbacks are dropped, so a gift is neither clicked nor closed here; with no network
    // passed in, its line has none.
    void Show(SpritePtr s, const std::string& text, std::function<void()>, std::function<void()>) override {
      v->Add("gift " + Size(s) + " " + text);
    }
    void Hide() override {}
    bool IsShowed() const override { return false; }
  } icon{this};

  ZLK::Crosspromo::AdsView::ICrosspromoBannerGroupView& BannerGroupView() override { return banner; }
  ZLK::Crosspromo::AdsView::ICrosspromoInterstitialGroupView& InterstitialGroupView() override { return interstitial; }
  ZLK::Crosspromo::AdsView::ICrosspromoRewardGroupView& RewardGroupView() override { return reward; }
  ZLK::Crosspromo::AdsView::ICrosspromoIconGroupView& IconGroupView() override { return icon; }
  void RefreshState() override {}
  void ShowZlkParentControl() override {}

 private:
  void Add(std::string line) { shown.push_back(std::move(line)); }
  // A missing picture gets a word of its own, so showing nothing cannot be mistaken for showing a
  // picture of some size.
  static std::string Size(const SpritePtr& s) {
    if (!s) return "no-picture";
    return std::to_string(static_cast<int>(s->rect().width)) + "x" + std::to_string(static_cast<int>(s->rect().height));
  }
};

// Lets each transition through at once: the callback runs before ControlTransition returns, so a
// test can check its effect on the next line, while `asked` tells that the gate was not bypassed.
class AnsweringGate : public ParentalControl::IParentalControl {
 public:
  int asked = 0;
  std::string Question() const override { return "?"; }
  void ControlTransition(std::function<void()> t, ParentalControl::ParentalControlShowMode) override {
    ++asked;
    t();  // the adult answered
  }
};

// Reports success without opening anything, so the caller goes on as if the page had come up.
class KeptUrls : public engine::IUrlOpener {
 public:
  std::vector<std::string> opened;
  bool Open(const std::string& url) override {
    opened.push_back(url);
    return true;
  }
};

class PromotedAppsFixture : public CrosspromoFixture {
 protected:
  // The app's own record, with all three cross-promotion modules switched on, is in the holder
  // before the manager starts. The services are filled in last because they need the started
  // manager; they also hold plain pointers to the fixture's members, which therefore have to
  // outlive the controller.
  PromotedAppsFixture() {
    PointNowhere();
    own = std::make_shared<ZLK::Data::AppInfoData>();
    own->MediationModulesStatuses = std::make_shared<ZLK::Data::MediationModulesStatuses>();
    own->MediationModulesStatuses->CrosspromoBackFill = true;
    own->MediationModulesStatuses->CrosspromoFeatured = true;
    own->MediationModulesStatuses->CrosspromoIcon = true;
    holder.SetAppInfoData(own);
    StartManager();
    services.zlkDataHolder = &holder;
    services.localizationController = &localization;
    services.crosspromoLoadManager = manager;
    services.adsViewController = &views;
    services.parentalControl = &gate;
    services.urlOpener = &urls;
  }
  ~PromotedAppsFixture() override {
    // Null if the test never called StartController. The controller goes before the manager it
    // uses, and both before the views, gate and opener, which are destroyed only after this body.
    if (controller) controller->Dispose();
    manager->Dispose();
  }

  // Builds the controller over what the holder has now.
  void StartController() {
    controller = world.CreateGameObject("CrosspromoController")->AddComponent<ZLK::Crosspromo::CrosspromoController>();
    // The services must be set before Initialize. This is a step apart from the constructor, so a
    // test can first change the holder or lay files in the cache.
    controller->Set(services);
    controller->Initialize();
  }

  // The served record of `bundleId` (in `category`) with every localization's banner of `bannerType`,
  // handed to the manager as the info queue would.
  std::shared_ptr<ZLK::Data::AppInfoData> Give(const std::string& category, const std::string& bundleId,
                                               CrosspromoAdContentType bannerType = CrosspromoAdContentType::Image) {
    std::string error;
    // Parsed anew on each call, so changes made to one record do not carry over to the next.
    auto record = ZLK::Data::ParseDocument<ZLK::Data::AppInfoData>(
        ReadBytes(std::string(test_support::ContentServer::TreeRoot()) + AppPath(category, bundleId, "AppInfo.json")),
        error);
    EXPECT_TRUE(record) << error;
    // gtest's ASSERT macros work only in functions returning void, so the failure is noted above
    // and the function leaves by hand.
    if (!record) return nullptr;
    // The default localization is held apart from the list, so both need the type, and both are
    // set before the listeners get the record.
    record->AppLocalizationData->Default->BannerType = bannerType;
    for (auto& loc : record->AppLocalizationData->List) loc.BannerType = bannerType;
    manager->AppInfos()->OnAppInfoLoaded.Invoke(bundleId, record);
    return record;
  }

  // Lays a served file of the app in the cache under `cachePath` (relative to AppCache).
  void Lay(const std::string& category, const std::string& bundleId, const std::string& served,
           const std::string& cachePath) {
    const std::string bytes =
        ReadBytes(std::string(test_support::ContentServer::MediaRoot()) + AppPath(category, bundleId, served));
    // Ends only Lay itself: the calling test runs on, with the failure recorded and nothing
    // written to the cache.
    ASSERT_FALSE(bytes.empty()) << served;
    WriteBytes(Cache(cachePath), bytes);
  }

  // The pixel size of a served picture, as the views report it.
  std::string SizeOf(const std::string& category, const std::string& bundleId, const std::string& served) {
    // The 2x2 size is only a start: decoding gives the texture the picture's own size. The result
    // has the form RecordingViews writes, so it can be joined straight into an expected line.
    auto texture = std::make_shared<engine::Texture>(2, 2);
    const std::string bytes =
        ReadBytes(std::string(test_support::ContentServer::MediaRoot()) + AppPath(category, bundleId, served));
    EXPECT_TRUE(ZLK::Loader::DecodeRemoteImage(bytes, *texture)) << served;
    return std::to_string(texture->width()) + "x" + std::to_string(texture->height());
  }

  // Declared before `prefs`, which takes its path; members are destroyed in reverse, so the store
  // is gone before its folder.
  test_support::TempFolder prefsFolder{"prefs"};
  engine::PrefsStore prefs{prefsFolder.path()};
  std::shared_ptr<ZLK::Data::AppInfoData> own;
  RecordingViews views;
  AnsweringGate gate;
  KeptUrls urls;
  ZLK::Crosspromo::CrosspromoServices services;
  ZLK::Crosspromo::CrosspromoController* controller = nullptr;
};

}  // namespace crosspromo_test

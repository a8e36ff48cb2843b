// A stand-in of the AdMob SDK on the shared ad SDK core (AdSdk): the operations the app's AdMob
// adapter uses, with the timeline it relies on. Initialising completes later on an SDK thread and a
// load asked before that waits for it; a banner view puts itself on screen when it loads; every
// ad callback comes on the thread the script names (an SDK worker by default). Objects live until
// they are destroyed, as the SDK's native ones do; LiveObjects() counts them so a leak shows.
#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "engine/sdk/CallbackSlot.h"

namespace engine::sdk::admob {

constexpr const char* kNetwork = "AdMob";

struct AdRequest {};  // no keywords, no targeting, no extras
struct AdError {
  std::string message;
};
struct Reward {
  std::string type;
  double amount = 0;
};
// The standard banner (320 x 50) and the leaderboard (728 x 90).
enum class AdSize { Banner, Leaderboard };
enum class AdPosition { Top, Bottom };

class MobileAds {
 public:
  static void SetiOSAppPauseOnBackground(bool pause);
  static void Initialize(std::function<void()> onComplete);
  // Banner views, interstitials and rewarded ads created and not yet destroyed.
  static int LiveObjects();
};

struct BannerCallbacks {
  std::function<void()> loaded;
  std::function<void(const AdError&)> failedToLoad;
  std::function<void()> opening;
  std::function<void()> closed;
};

class BannerView : public std::enable_shared_from_this<BannerView> {
 public:
  static std::shared_ptr<BannerView> Create(const std::string& adUnitId, AdSize size, AdPosition position);
  ~BannerView();
  void SetCallbacks(BannerCallbacks callbacks) { callbacks_.Set(std::move(callbacks)); }
  void ClearCallbacks() { callbacks_.Clear(); }
  void LoadAd(const AdRequest& request);
  void Show();
  void Hide();
  void Destroy();
  bool Visible() const { return visible_; }
  AdSize Size() const { return size_; }
  const std::string& AdUnitId() const { return adUnitId_; }

 private:
  BannerView(std::string adUnitId, AdSize size, AdPosition position);
  std::string adUnitId_;
  AdSize size_;
  AdPosition position_;
  CallbackSlot<BannerCallbacks> callbacks_;
  std::atomic<bool> visible_{false}, destroyed_{false};
};

struct InterstitialCallbacks {
  std::function<void()> loaded;
  std::function<void(const AdError&)> failedToLoad;
  std::function<void()> opening;
  std::function<void()> closed;
};

class InterstitialAd : public std::enable_shared_from_this<InterstitialAd> {
 public:
  static std::shared_ptr<InterstitialAd> Create(const std::string& adUnitId);
  ~InterstitialAd();
  void SetCallbacks(InterstitialCallbacks callbacks) { callbacks_.Set(std::move(callbacks)); }
  void ClearCallbacks() { callbacks_.Clear(); }
  void LoadAd(const AdRequest& request);
  // True only while Show can present it: loaded and not shown yet.
  bool IsLoaded() const { return loaded_ && !destroyed_; }
  void Show();
  void Destroy();

 private:
  explicit InterstitialAd(std::string adUnitId);
  std::string adUnitId_;
  CallbackSlot<InterstitialCallbacks> callbacks_;
  std::atomic<bool> loaded_{false}, destroyed_{false};
};

struct RewardedCallbacks {
  std::function<void()> loaded;
  std::function<void(const AdError&)> failedToLoad;
  std::function<void()> opening;
  std::function<void(const AdError&)> failedToShow;
  std::function<void(const Reward&)> earnedReward;
  std::function<void()> closed;
};

class RewardedAd : public std::enable_shared_from_this<RewardedAd> {
 public:
  // The reward type the stand-in's ads grant.
  static constexpr const char* kRewardType = "coins";
  static std::shared_ptr<RewardedAd> Create(const std::string& adUnitId);
  ~RewardedAd();
  void SetCallbacks(RewardedCallbacks callbacks) { callbacks_.Set(std::move(callbacks)); }
  void ClearCallbacks() { callbacks_.Clear(); }
  void LoadAd(const AdRequest& request);
  bool IsLoaded() const { return loaded_ && !destroyed_; }
  void Show();
  void Destroy();

 private:
  explicit RewardedAd(std::string adUnitId);
  std::string adUnitId_;
  CallbackSlot<RewardedCallbacks> callbacks_;
  std::atomic<bool> loaded_{false}, destroyed_{false};
};

}  // namespace engine::sdk::admob

// A stand-in of the Yandex ads SDK on the shared ad SDK core (AdSdk): banners, interstitials and
// rewarded ads addressed by block id, each object with its callbacks, which come on the thread the
// script names. The app ships it without admitting the network, so a run's call log holds none of it.
#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "engine/sdk/CallbackSlot.h"

namespace engine::sdk::yandex {

constexpr const char* kNetwork = "Yandex";

struct AdRequest {};
enum class AdPosition { BottomCenter, TopCenter };

class MobileAds {
 public:
  static void SetUserConsent(bool consent);
  // Banners, interstitials and rewarded ads created and not yet destroyed.
  static int LiveObjects();
};

struct BannerCallbacks {
  std::function<void()> loaded;
  std::function<void(const std::string& message)> failedToLoad;
  std::function<void()> opened, closed, leftApplication;
};

class Banner : public std::enable_shared_from_this<Banner> {
 public:
  static constexpr int kWidth = 320, kHeight = 50;
  static std::shared_ptr<Banner> Create(const std::string& blockId, AdPosition position);
  void SetCallbacks(BannerCallbacks callbacks) { callbacks_.Set(std::move(callbacks)); }
  void ClearCallbacks() { callbacks_.Clear(); }
  void LoadAd(const AdRequest& request);
  void Show();
  void Hide();
  void Destroy();
  bool Visible() const { return visible_; }

 private:
  explicit Banner(std::string blockId) : blockId_(std::move(blockId)) {}
  std::string blockId_;
  CallbackSlot<BannerCallbacks> callbacks_;
  std::atomic<bool> visible_{false}, destroyed_{false};
};

struct InterstitialCallbacks {
  std::function<void()> loaded;
  std::function<void(const std::string& message)> failedToLoad;
  std::function<void()> opened, closed, leftApplication, shown;
  std::function<void(const std::string& message)> failedToShow;
  std::function<void()> dismissed;
};

struct RewardedCallbacks {
  std::function<void()> loaded;
  std::function<void(const std::string& message)> failedToLoad;
  std::function<void()> opened, closed, leftApplication, shown;
  std::function<void(const std::string& message)> failedToShow;
  std::function<void()> dismissed, rewarded;
};

// One-shot full-screen ads: "Interstitial" or "Rewarded".
template <typename Callbacks>
class FullScreenAd : public std::enable_shared_from_this<FullScreenAd<Callbacks>> {
 public:
  static std::shared_ptr<FullScreenAd> Create(const std::string& blockId);
  void SetCallbacks(Callbacks callbacks) { callbacks_.Set(std::move(callbacks)); }
  void ClearCallbacks() { callbacks_.Clear(); }
  void LoadAd(const AdRequest& request);
  bool IsLoaded() const { return loaded_ && !destroyed_; }
  void Show();
  void Destroy();

 private:
  explicit FullScreenAd(std::string blockId) : blockId_(std::move(blockId)) {}
  std::string blockId_;
  CallbackSlot<Callbacks> callbacks_;
  std::atomic<bool> loaded_{false}, destroyed_{false};
};

using Interstitial = FullScreenAd<InterstitialCallbacks>;
using RewardedAd = FullScreenAd<RewardedCallbacks>;

}  // namespace engine::sdk::yandex

// A stand-in of the IronSource SDK in its demand-only mode on the shared ad SDK core (AdSdk): the
// app asks for given ad instances. Its events are app-wide: every subscriber hears every
// instance's events, with the instance id, on the thread the script names.
#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine::sdk::ironsource {

constexpr const char* kNetwork = "IronSource";

struct IronSourceError {
  int code = 0;
  std::string description;
};

class IDemandOnlyInterstitialListener {
 public:
  virtual ~IDemandOnlyInterstitialListener() = default;
  virtual void OnReady(const std::string& instanceId) = 0;
  virtual void OnLoadFailed(const std::string& instanceId, const IronSourceError& error) = 0;
  virtual void OnShowFailed(const std::string& instanceId, const IronSourceError& error) = 0;
  virtual void OnClicked(const std::string& instanceId) = 0;
  virtual void OnOpened(const std::string& instanceId) = 0;
  virtual void OnClosed(const std::string& instanceId) = 0;
};

class IDemandOnlyRewardedListener {
 public:
  virtual ~IDemandOnlyRewardedListener() = default;
  virtual void OnOpened(const std::string& instanceId) = 0;
  virtual void OnClosed(const std::string& instanceId) = 0;
  virtual void OnLoaded(const std::string& instanceId) = 0;
  virtual void OnRewarded(const std::string& instanceId) = 0;
  virtual void OnShowFailed(const std::string& instanceId, const IronSourceError& error) = 0;
  virtual void OnClicked(const std::string& instanceId) = 0;
  virtual void OnLoadFailed(const std::string& instanceId, const IronSourceError& error) = 0;
};

class IronSourceSdk {
 public:
  static void ValidateIntegration();
  static void InitISDemandOnly(const std::string& appKey, const std::vector<std::string>& adUnits);
  static void OnApplicationPause(bool paused);

  // Subscribers are held weakly: one that is gone is skipped.
  static void Subscribe(std::weak_ptr<IDemandOnlyInterstitialListener> listener);
  static void Subscribe(std::weak_ptr<IDemandOnlyRewardedListener> listener);

  static void LoadISDemandOnlyInterstitial(const std::string& instanceId);
  static bool IsISDemandOnlyInterstitialReady(const std::string& instanceId);
  static void ShowISDemandOnlyInterstitial(const std::string& instanceId);

  static void LoadISDemandOnlyRewardedVideo(const std::string& instanceId);
  static bool IsISDemandOnlyRewardedVideoAvailable(const std::string& instanceId);
  static void ShowISDemandOnlyRewardedVideo(const std::string& instanceId);
};

}  // namespace engine::sdk::ironsource

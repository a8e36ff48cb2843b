// A stand-in of the Orvel Ads SDK on the shared ad SDK core (AdSdk). Ads are addressed by placement
// id and answered through listeners: every listener hears every placement's callbacks, with the
// placement id as the SDK's dashboard writes it (lower case), so a listener must tell its own.
// A failed load reports only an error message, without its placement. After a show has finished
// the SDK fetches the placement again by itself and reports it ready unasked. Banners have their
// own load with two callbacks, and one banner position for all of them.
#pragma once
#include <functional>
#include <memory>
#include <string>

namespace engine::sdk::orvel {

constexpr const char* kNetwork = "OrvelAds";
constexpr const char* kVersion = "4.4.1";

enum class BannerPosition { BottomCenter, TopCenter };
enum class ShowResult { Failed, Skipped, Finished };

class IListener {
 public:
  virtual ~IListener() = default;
  virtual void OnReady(const std::string& placementId) = 0;
  virtual void OnDidError(const std::string& message) = 0;
  virtual void OnDidStart(const std::string& placementId) = 0;
  virtual void OnDidFinish(const std::string& placementId, ShowResult result) = 0;
};

class OrvelAdsSdk {
 public:
  static void SetBannerPosition(BannerPosition position);
  static void SetMetaData(const std::string& group, const std::string& key, const std::string& value);
  static void Initialize(const std::string& gameId, bool testMode, bool perPlacementLoad);
  // The SDK holds listeners weakly: one that is gone is skipped.
  static void AddListener(std::weak_ptr<IListener> listener);
  // `kind` is the ad type the dashboard gives the placement ("Interstitial", "Rewarded"); the
  // stand-in's script keys on it.
  static void Load(const std::string& placementId, const std::string& kind);
  static bool IsReady(const std::string& placementId);
  static void Show(const std::string& placementId, const std::string& kind);
  static void BannerLoad(const std::string& placementId, std::function<void()> onLoad,
                         std::function<void(const std::string& message)> onError);
  static void BannerShow(const std::string& placementId);
  static void BannerHide(bool destroy);
  static std::string Version() { return kVersion; }

  // The placement id as the SDK reports it.
  static std::string ReportedId(const std::string& placementId);
  // Stand-in control: the viewer skips the next full-screen shows (a result of Skipped).
  static void SetSkipShows(bool skip);
};

}  // namespace engine::sdk::orvel

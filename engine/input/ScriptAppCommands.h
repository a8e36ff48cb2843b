// The script commands only the app above the engine can carry out: `show-ad TYPE TAG` asks the
// app's ads for a show. The app hands its handler over while its ads exist; kept per run.
#pragma once
#include <functional>
#include <string>

namespace engine {

class ScriptAppCommands {
 public:
  // `type` is the script's word in lower case: "banner", "interstitial" or "rewarded".
  using ShowAdHandler = std::function<void(const std::string& type, const std::string& tag)>;

  // An empty handler takes the current one away.
  static void SetShowAd(ShowAdHandler handler);
  // False, with nothing done, when the app gave no handler.
  static bool RequestShowAd(const std::string& type, const std::string& tag);
};

}  // namespace engine

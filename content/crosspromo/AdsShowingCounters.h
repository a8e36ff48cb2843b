// The frequency cap of one featured ad or one icon: shows, clicks and the last show, kept as one
// JSON preference per kind, ad type and language, and belonging to one app (a new app starts from
// zero).
#pragma once
#include <chrono>
#include <optional>
#include <string>

#include "app/prefs/SerializedPrefsString.h"
#include "content/data/ZlkData.h"

namespace ZLK::Crosspromo {

struct AdsShowingCounterValues {
  std::string BundleId;
  int ClickCounter = 0;
  int ShowCounter = 0;
  // None is the minimum date: never shown.
  std::optional<std::chrono::system_clock::time_point> LastShowTime;
};

class AdsShowingCounters {
 public:
  static constexpr const char* PrefsFormat = "CROSSPROMO_{0}_{1}_{2}_COUNTERS";

  // `kind` "FEATURED" or "ICON"; `settings` must outlive the counters.
  AdsShowingCounters(const std::string& bundleId, const std::string& languageCode, const std::string& kind,
                     const Data::AbstractAdTypeSettings& settings);

  bool IsAvailable() const;
  void Show();
  void Click();

  const AdsShowingCounterValues& Values() const { return _counters; }
  const std::string& Key() const { return _key; }

  static std::string ToJson(const AdsShowingCounterValues& values);
  // None (and the reason) for text that is no counters object.
  static std::optional<AdsShowingCounterValues> FromJson(const std::string& text, std::string& error);

 private:
  void Load(const std::string& bundleId);
  void Save();

  std::string _key;
  SerializedPrefsString _countersPrefs;
  const Data::AbstractAdTypeSettings& _showingSettings;
  AdsShowingCounterValues _counters;
};

}  // namespace ZLK::Crosspromo

/*
 * Decides whether an ad may be shown again and keeps the tally behind that decision. The
 * constructor reads the stored JSON; a record that does not read or belongs to another app gives
 * way to zeroed counters. `IsAvailable` compares the values in memory with the limits, while
 * `Show` and `Click` change them and write the whole record back at once. `Show` does not test the
 * limits itself, so the caller asks `IsAvailable` first.
 */
#include "content/crosspromo/AdsShowingCounters.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "content/loader/LoadPath/LoadPaths.h"
#include "engine/core/Log.h"
#include "engine/core/WallClock.h"

namespace ZLK::Crosspromo {
namespace {
constexpr const char* kMinDate = "0001-01-01T00:00:00.0000000";

// The round-trip form of a local moment: "2026-03-28T12:00:00.0000000+01:00".
std::string RoundTrip(std::chrono::system_clock::time_point t) {
  // The first 19 characters are the date and time, "2026-03-28T12:00:00". The fraction goes
  // between them and the offset as fixed zeros, so parts of a second do not survive a reload.
  std::string withOffset = engine::WallClock::FormatLocalWithOffset(t);  // ...SS+01:00
  return withOffset.substr(0, 19) + ".0000000" + withOffset.substr(19);
}

// An empty result has two meanings, told apart by `ok`: true for the minimum date (never shown),
// false for text that is no date. The fraction and the offset are ignored, and the rest is read as
// local time.
std::optional<std::chrono::system_clock::time_point> ParseRoundTrip(const std::string& text, bool& ok) {
  ok = true;
  if (text.size() < 19) {
    ok = false;
    return std::nullopt;
  }
  if (text.compare(0, 4, "0001") == 0) return std::nullopt;  // the minimum date
  auto t = engine::WallClock::ParseLocal(text.substr(0, 19));
  if (!t) ok = false;
  return t;
}
}  // namespace

AdsShowingCounters::AdsShowingCounters(const std::string& bundleId, const std::string& languageCode,
                                       const std::string& kind, const Data::AbstractAdTypeSettings& settings)
    : _key(Loader::LoadPath::FormatPath(PrefsFormat, {kind, settings.AdvertismentType(), languageCode})),
      _countersPrefs(_key, ToJson({})),
      _showingSettings(settings) {
  Load(bundleId);
}

std::string AdsShowingCounters::ToJson(const AdsShowingCounterValues& v) {
  nlohmann::ordered_json j;
  j["BundleId"] = v.BundleId;
  j["ClickCounter"] = v.ClickCounter;
  j["ShowCounter"] = v.ShowCounter;
  j["LastShowTime"] = v.LastShowTime ? RoundTrip(*v.LastShowTime) : std::string(kMinDate);
  return j.dump();
}

std::optional<AdsShowingCounterValues> AdsShowingCounters::FromJson(const std::string& text, std::string& error) {
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    error = "not a JSON object";
    return std::nullopt;
  }
  AdsShowingCounterValues v;
  auto bundle = j.find("BundleId");
  auto clicks = j.find("ClickCounter");
  auto shows = j.find("ShowCounter");
  auto last = j.find("LastShowTime");
  if (bundle == j.end() || !bundle->is_string() || clicks == j.end() || !clicks->is_number_integer() ||
      shows == j.end() || !shows->is_number_integer() || last == j.end() || !last->is_string()) {
    error = "a field is missing or of the wrong type";
    return std::nullopt;
  }
  v.BundleId = bundle->get<std::string>();
  // A negative count would hand out extra shows.
  v.ClickCounter = std::max(0, clicks->get<int>());
  v.ShowCounter = std::max(0, shows->get<int>());
  bool ok = true;
  v.LastShowTime = ParseRoundTrip(last->get<std::string>(), ok);
  if (!ok) {
    error = "LastShowTime is no date";
    return std::nullopt;
  }
  return v;
}

void AdsShowingCounters::Load(const std::string& bundleId) {
  std::string error;
  // With nothing stored yet, this reads the constructor's default, a valid record with an empty
  // `BundleId`, so a first run logs no warning.
  std::optional<AdsShowingCounterValues> stored = FromJson(_countersPrefs.Value(), error);
  if (!stored) {
    engine::Log::Warning("Crosspromo: the counters " + _key + " do not read (" + error + "); starting from zero");
    stored = AdsShowingCounterValues{};
  }
  if (stored->BundleId != bundleId) {
    _counters = AdsShowingCounterValues{};
    _counters.BundleId = bundleId;
    Save();
    return;
  }
  _counters = *stored;
}

bool AdsShowingCounters::IsAvailable() const {
  if (_counters.LastShowTime) {
    // The 60-second ratio makes this minutes with a fraction: 90 seconds after a show is 1.5,
    // which a `CooldownTimer` of 2 still blocks.
    const std::chrono::duration<double, std::ratio<60>> since = engine::WallClock::Now() - *_counters.LastShowTime;
    if (since.count() < _showingSettings.CooldownTimer) return false;
  }
  // Both limits are exclusive: a `LimitShow` of 3 lets the ad through at counts 0, 1 and 2, and a
  // limit of 0 keeps it closed.
  return _counters.ShowCounter < _showingSettings.LimitShow && _counters.ClickCounter < _showingSettings.ClickDisable;
}

void AdsShowingCounters::Show() {
  ++_counters.ShowCounter;
  _counters.LastShowTime = engine::WallClock::Now();
  Save();
}

void AdsShowingCounters::Click() {
  ++_counters.ClickCounter;
  Save();
}

void AdsShowingCounters::Save() { _countersPrefs = ToJson(_counters); }

}  // namespace ZLK::Crosspromo

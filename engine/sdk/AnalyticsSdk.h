// Stand-in of the phone's analytics SDK. It answers its dependency check on a worker thread once
// the run's ready delay has passed (--analytics-delay; --analytics-fail makes the answer a
// failure), and records every event and user property it is handed as one JSON line in
// <data-dir>/analytics.jsonl, which tests read:
//   {"kind":"event","name":"VANTREL_ANALYTICS","parameters":[{"name":"Funnels","type":"string","value":"MainMenu_start"}],"time":"2025-03-29T10:00:01+01:00"}
//   {"kind":"user_property","name":"CycleNumber","value":"2","time":"2025-03-29T10:00:00+01:00"}
// Like the real SDK it takes user properties at any time; it has no readiness test of its own.
// Kept per run (engine/core/RunContext.h).
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace engine::sdk {

enum class DependencyStatus { Available, UnavailableOther };

struct AnalyticsParameter {
  std::string name;
  std::variant<double, int64_t, std::string> value;
};

class AnalyticsSdk {
 public:
  static constexpr const char* kLogFileName = "analytics.jsonl";
  // Game seconds (unscaled) from the check to its answer when no delay is given.
  static constexpr double kDefaultReadyDelay = 0.25;
  static constexpr double kMaxReadyDelay = 3600;

  static void Configure(double readyDelaySeconds, bool failReadiness);
  static double readyDelay();
  static bool failsReadiness();

  // `done` runs on a worker thread with the answer, `readyDelay()` unscaled seconds after the call
  // (at once when no world runs).
  static void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done);
  static void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters);
  static void SetUserProperty(const std::string& name, const std::string& value);

  static const char* StatusName(DependencyStatus status);
};

}  // namespace engine::sdk

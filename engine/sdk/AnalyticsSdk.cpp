/*
 * Plays the part of an analytics service. A readiness check becomes an early-update frame hook
 * that waits for its due time and then hands the configured answer to a background job. Events and
 * user properties become JSON objects that pass through one helper into the log file. The delay
 * and the failure flag live in per-run state; logging consults neither, so lines are written
 * whether or not a check has been made.
 */
#include "engine/sdk/AnalyticsSdk.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/BackgroundJobs.h"
#include "engine/core/RunContext.h"
#include "engine/core/WallClock.h"
#include "engine/core/World.h"
#include "engine/sdk/RecordFile.h"

namespace engine::sdk {
namespace {
struct AnalyticsSdkState {
  double readyDelay = AnalyticsSdk::kDefaultReadyDelay;
  bool fail = false;
};
AnalyticsSdkState& S() { return RunContext::Current().get<AnalyticsSdkState>(); }

// The status is read before the job is queued, so the job carries a plain value and never touches
// the per-run state from its worker.
void Answer(std::function<void(DependencyStatus)> done) {
  DependencyStatus status = S().fail ? DependencyStatus::UnavailableOther : DependencyStatus::Available;
  BackgroundJobs::Current().Run([done = std::move(done), status] { done(status); });
}

void Record(nlohmann::ordered_json line) {
  // Added last: the ordered JSON type keeps insertion order, so the time ends the line.
  line["time"] = WallClock::FormatLocalWithOffset(WallClock::Now());
  AppendRecordLine(AnalyticsSdk::kLogFileName, line.dump());
}
}  // namespace

void AnalyticsSdk::Configure(double readyDelaySeconds, bool failReadiness) {
  S().readyDelay = readyDelaySeconds < 0 ? 0 : readyDelaySeconds;
  S().fail = failReadiness;
}
double AnalyticsSdk::readyDelay() { return S().readyDelay; }
bool AnalyticsSdk::failsReadiness() { return S().fail; }

void AnalyticsSdk::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
  // Without a world there is no game clock or frame hook to wait on.
  if (!World::Exists()) return Answer(std::move(done));
  World& world = World::Get();
  const double due = world.clock().unscaledTime() + S().readyDelay;
  // The hook has to remove itself, but its id is known only after it is added, so both sides share
  // this number. Zero means no live hook, which also stops a second answer after `done` has been
  // moved away.
  auto hook = std::make_shared<int>(0);
  *hook = world.AddFrameHook(FramePhase::EarlyUpdate, [&world, due, hook, done = std::move(done)]() mutable {
    // The small margin absorbs rounding in summed frame times: with a due time of 0.25, a clock at
    // 0.2499999999 already counts.
    if (*hook == 0 || world.clock().unscaledTime() + 1e-9 < due) return;
    world.RemoveFrameHook(*hook);
    *hook = 0;
    Answer(std::move(done));
  });
}

void AnalyticsSdk::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
  nlohmann::ordered_json params = nlohmann::ordered_json::array();
  for (const auto& p : parameters) {
    nlohmann::ordered_json entry;
    entry["name"] = p.name;
    if (auto* d = std::get_if<double>(&p.value)) {
      entry["type"] = "double";
      entry["value"] = *d;
    } else if (auto* i = std::get_if<int64_t>(&p.value)) {
      entry["type"] = "integer";
      entry["value"] = *i;
    } else {
      entry["type"] = "string";
      entry["value"] = std::get<std::string>(p.value);
    }
    params.push_back(std::move(entry));
  }
  nlohmann::ordered_json line;
  line["kind"] = "event";
  line["name"] = name;
  line["parameters"] = std::move(params);
  Record(std::move(line));
}

void AnalyticsSdk::SetUserProperty(const std::string& name, const std::string& value) {
  nlohmann::ordered_json line;
  line["kind"] = "user_property";
  line["name"] = name;
  line["value"] = value;
  Record(std::move(line));
}

const char* AnalyticsSdk::StatusName(DependencyStatus status) {
  return status == DependencyStatus::Available ? "Available" : "UnavailableOther";
}

}  // namespace engine::sdk

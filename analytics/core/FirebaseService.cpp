/*
 * Passes analytics events to the SDK, or holds them until the SDK's dependency check has answered.
 * Initialize starts the check, its answer is posted to the main thread, and OnDependencies then
 * either opens the service and sends the queue, or marks the check as failed. LogEvent goes by
 * those two flags to send, drop or queue an event. The dummy service at the end makes no SDK call
 * and only writes debug lines.
 */
#include "analytics/core/FirebaseService.h"

#include "app/debug/IDebugService.h"
#include "engine/core/Color.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/di/Container.h"

namespace Analytics {
namespace {
const engine::Color kMagenta{1, 0, 1, 1};
}

// _self is a shared cell holding this pointer. Callbacks keep only a weak reference to it, so an
// answer still on its way does not keep the cell alive.
FirebaseService::FirebaseService(engine::di::Container& c)
    : _debugService(c.TryResolve<Common::IDebugService>()), _self(std::make_shared<FirebaseService*>(this)) {}

FirebaseService::~FirebaseService() { *_self = nullptr; }

// The flag is set before the check starts and is not reset here, so a second call does nothing,
// even after a failed check.
void FirebaseService::Initialize() {
  if (_initializeStarted) return;
  _initializeStarted = true;
  std::weak_ptr<FirebaseService*> self = _self;
  engine::sdk::AnalyticsSdk::CheckAndFixDependenciesAsync([self](engine::sdk::DependencyStatus status) {
    // The answer comes on the SDK's thread; the flag and the queue belong to the main thread.
    engine::MainThreadDispatcher::Instance().Post([self, status] {
      if (auto alive = self.lock(); alive && *alive) (*alive)->OnDependencies(status);
    });
  });
}

void FirebaseService::OnDependencies(engine::sdk::DependencyStatus status) {
  if (status != engine::sdk::DependencyStatus::Available) {
    engine::Log::Error(std::string("Could not resolve all Firebase dependencies: ") +
                       engine::sdk::AnalyticsSdk::StatusName(status));
    // From here on LogEvent returns early, so the queue cleared below does not fill again. The
    // callbacks of the cleared events are destroyed without being run.
    _checkFailed = true;
    if (!_queue.empty())
      engine::Log::Warning("analytics: " + std::to_string(_queue.size()) +
                           " events sent before the failed check are dropped");
    _queue.clear();
    return;
  }
  // Set before the queue is sent, so an event logged from a callback during the sending goes
  // straight to the SDK instead of back into the queue.
  _isInitialized = true;
  if (_droppedEvents > 0)
    engine::Log::Warning(
        "analytics: " + std::to_string(_droppedEvents) +
        " of the events sent before the back end was ready were dropped, oldest first (the queue holds " +
        std::to_string(kMaxQueuedEvents) + ")");
  _droppedEvents = 0;
  // The events move to a local deque first, so QueuedEvents() already reads 0 while their
  // callbacks run.
  std::deque<Pending> queued;
  queued.swap(_queue);
  for (const auto& e : queued) Send(e);
}

void FirebaseService::LogEvent(const std::string& message) { LogEvent(message, AnalyticsParameters{}, {}); }

void FirebaseService::LogEvent(const std::string&, const std::vector<std::string>&) {}

void FirebaseService::LogEvent(const std::string& message, const AnalyticsParameters& parameters) {
  LogEvent(message, parameters, {});
}

// The forms without a callback, except the string-list one, end up here. A failed check drops the
// event, and its callback is not run.
void FirebaseService::LogEvent(const std::string& message, const AnalyticsParameters& parameters,
                               std::function<void()> onHandedToSdk) {
  Pending event{message, parameters, std::move(onHandedToSdk)};
  if (_isInitialized) return Send(event);
  if (_checkFailed) return;
  // With 64 events waiting, the 65th pushes out the first: the queue stays at 64 and the dropped
  // count rises by one. The pushed-out event's callback is not run.
  if (_queue.size() >= kMaxQueuedEvents) {
    _queue.pop_front();
    ++_droppedEvents;
  }
  _queue.push_back(std::move(event));
}

// The callback runs last, after the SDK call has returned, so a sender that marks its event as
// sent does so only after the hand-over.
void FirebaseService::Send(const Pending& event) {
  if (event.parameters.empty()) {
    engine::sdk::AnalyticsSdk::LogEvent(event.message, {});
    DebugLog(event.message);
  } else {
    engine::sdk::AnalyticsSdk::LogEvent(event.message, SdkParameters(event.parameters));
    DebugLog(DebugLine(event.message, event.parameters));
  }
  if (event.onHanded) event.onHanded();
}

void FirebaseService::SetUserProperty(AnalyticsUserPropertyId property, const std::string& value) {
  engine::sdk::AnalyticsSdk::SetUserProperty(PropertyName(property), value);
}

// An event "a" with the double x 1.5 and the bool y true gives "a_(x=1.5)_(y=True)".
std::string FirebaseService::DebugLine(const std::string& message, const AnalyticsParameters& parameters) {
  std::string line = message;
  for (const auto& [key, value] : parameters) line += "_(" + key + "=" + ValueText(value) + ")";
  return line;
}

// get_if matches the exact type held and converts nothing: an int32_t 3 is left out while an
// int64_t 3 goes through. A caller must widen a value itself for it to reach the SDK.
std::vector<engine::sdk::AnalyticsParameter> FirebaseService::SdkParameters(const AnalyticsParameters& parameters) {
  std::vector<engine::sdk::AnalyticsParameter> out;
  for (const auto& [key, value] : parameters) {
    if (auto* d = std::get_if<double>(&value)) out.push_back({key, *d});
    else if (auto* i = std::get_if<int64_t>(&value)) out.push_back({key, *i});
    else if (auto* s = std::get_if<std::string>(&value)) out.push_back({key, *s});
  }
  return out;
}

void FirebaseService::DebugLog(const std::string& line) const {
  if (_debugService) _debugService->Log(kTag, line, kMagenta);
}

DummyAnalyticsService::DummyAnalyticsService(engine::di::Container& c)
    : _debugService(c.TryResolve<Common::IDebugService>()) {}

void DummyAnalyticsService::LogEvent(const std::string& message) {
  if (_debugService) _debugService->Log(FirebaseService::kTag, message, kMagenta);
}
void DummyAnalyticsService::LogEvent(const std::string& message, const std::vector<std::string>&) { LogEvent(message); }
void DummyAnalyticsService::LogEvent(const std::string& message, const AnalyticsParameters& parameters) {
  if (_debugService)
    _debugService->Log(FirebaseService::kTag, FirebaseService::DebugLine(message, parameters), kMagenta);
}
// Nothing is sent, yet the callback runs at once, so a sender waiting for the hand-over carries on
// as it would with a real back end.
void DummyAnalyticsService::LogEvent(const std::string& message, const AnalyticsParameters& parameters,
                                     std::function<void()> onHandedToSdk) {
  LogEvent(message, parameters);
  if (onHandedToSdk) onHandedToSdk();
}

}  // namespace Analytics

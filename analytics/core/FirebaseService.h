// The analytics facade over the analytics SDK (engine/sdk's stand-in). It is ready once the SDK's
// dependency check, answered on another thread and handed to the main thread, reports success.
// Events sent before that wait in a bounded queue (the oldest go first when it is full, counted in
// one log line) and go out once ready, each once; after a failed check they are dropped.
#pragma once
#include <deque>
#include <memory>

#include "analytics/core/IAnalyticsService.h"
#include "engine/sdk/AnalyticsSdk.h"

namespace Common {
class IDebugService;
}
namespace engine::di {
class Container;
}

namespace Analytics {

class FirebaseService : public IAnalyticsService {
 public:
  using Interfaces = engine::di::Types<IAnalyticsService, engine::di::IInitializable, IVersionHolder>;
  static constexpr size_t kMaxQueuedEvents = 64;
  static constexpr const char* kTag = "ANALYTICS";

  explicit FirebaseService(engine::di::Container& c);
  ~FirebaseService() override;

  void Initialize() override;
  bool IsInitialized() const override { return _isInitialized; }
  std::string Name() const override { return "Firebase"; }
  std::string Version() const override { return ""; }

  void LogEvent(const std::string& message) override;
  void LogEvent(const std::string& message, const std::vector<std::string>& parameters) override;
  void LogEvent(const std::string& message, const AnalyticsParameters& parameters) override;
  void LogEvent(const std::string& message, const AnalyticsParameters& parameters,
                std::function<void()> onHandedToSdk) override;
  void SetUserProperty(AnalyticsUserPropertyId property, const std::string& value) override;

  size_t QueuedEvents() const { return _queue.size(); }
  // The debug line of an event: the name, then "_({key}={value})" per entry.
  static std::string DebugLine(const std::string& message, const AnalyticsParameters& parameters);
  // The parameters the SDK is given: doubles, 64-bit integers and strings, in order.
  static std::vector<engine::sdk::AnalyticsParameter> SdkParameters(const AnalyticsParameters& parameters);

 private:
  struct Pending {
    std::string message;
    AnalyticsParameters parameters;
    std::function<void()> onHanded;
  };
  void OnDependencies(engine::sdk::DependencyStatus status);
  void Send(const Pending& event);
  void DebugLog(const std::string& line) const;

  Common::IDebugService* _debugService = nullptr;
  bool _isInitialized = false;
  bool _checkFailed = false;
  bool _initializeStarted = false;
  std::deque<Pending> _queue;
  size_t _droppedEvents = 0;
  // Cleared when the service goes, so an answer that arrives later finds nobody.
  std::shared_ptr<FirebaseService*> _self;
};

// Writes the debug lines only; nothing reaches a back end. Not bound in this app.
class DummyAnalyticsService : public IAnalyticsService {
 public:
  using Interfaces = engine::di::Types<IAnalyticsService, engine::di::IInitializable, IVersionHolder>;
  explicit DummyAnalyticsService(engine::di::Container& c);
  void Initialize() override {}
  bool IsInitialized() const override { return true; }
  std::string Name() const override { return "Dummy"; }
  std::string Version() const override { return ""; }
  void LogEvent(const std::string& message) override;
  void LogEvent(const std::string& message, const std::vector<std::string>& parameters) override;
  void LogEvent(const std::string& message, const AnalyticsParameters& parameters) override;
  void LogEvent(const std::string& message, const AnalyticsParameters& parameters,
                std::function<void()> onHandedToSdk) override;
  void SetUserProperty(AnalyticsUserPropertyId, const std::string&) override {}

 private:
  Common::IDebugService* _debugService = nullptr;
};

}  // namespace Analytics

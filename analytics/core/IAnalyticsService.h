// The one facade every analytics report goes through, and the values its events carry.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "app/enums/StringEnumConverter.h"
#include "engine/di/Container.h"
#include "engine/di/Interfaces.h"

namespace Analytics {

namespace Consts {
inline constexpr const char* AnalyticsRoot = "VANTREL_ANALYTICS";
}

enum class AnalyticsUserPropertyId {
  Language = 0,
  CycleNumber = 1,
  BannersPerUser = 10,
  InterstitialsPerUser = 11,
  RewardsPerUser = 12
};

constexpr auto EnumNamesOf(AnalyticsUserPropertyId) {
  using N = Common::Utils::EnumName<AnalyticsUserPropertyId>;
  return std::array{N{AnalyticsUserPropertyId::Language, "Language"},
                    N{AnalyticsUserPropertyId::CycleNumber, "CycleNumber"},
                    N{AnalyticsUserPropertyId::BannersPerUser, "BannersPerUser"},
                    N{AnalyticsUserPropertyId::InterstitialsPerUser, "InterstitialsPerUser"},
                    N{AnalyticsUserPropertyId::RewardsPerUser, "RewardsPerUser"}};
}
std::string PropertyName(AnalyticsUserPropertyId id);

// A parameter value as a caller hands it over. Only double, 64-bit integer and string reach the
// back end; null and the other kinds show in the debug line only.
using AnalyticsValue = std::variant<std::monostate, std::string, double, int64_t, int32_t, float, bool>;
// Named values in the caller's order.
using AnalyticsParameters = std::vector<std::pair<std::string, AnalyticsValue>>;
// The value as the debug line shows it.
std::string ValueText(const AnalyticsValue& value);

// The name and version the debug panel shows.
class IVersionHolder {
 public:
  virtual ~IVersionHolder() = default;
  virtual std::string Name() const = 0;
  virtual std::string Version() const = 0;
};

class IAnalyticsService : public engine::di::IInitializable, public IVersionHolder {
 public:
  virtual bool IsInitialized() const = 0;
  virtual void LogEvent(const std::string& message) = 0;
  virtual void LogEvent(const std::string& message, const std::vector<std::string>& parameters) = 0;
  virtual void LogEvent(const std::string& message, const AnalyticsParameters& parameters) = 0;
  // As the form above; `onHandedToSdk` runs once the event has reached the back end (never when it
  // was dropped), for a sender that must not forget an event before it went out.
  virtual void LogEvent(const std::string& message, const AnalyticsParameters& parameters,
                        std::function<void()> onHandedToSdk) = 0;
  virtual void SetUserProperty(AnalyticsUserPropertyId property, const std::string& value) = 0;
};

}  // namespace Analytics

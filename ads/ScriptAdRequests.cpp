/*
 * Lends the script commands a closure over this object from Initialize until Dispose or
 * destruction, and turns each request into a log line and, for a known type, a Show.
 */
#include "ads/ScriptAdRequests.h"

#include "engine/core/Log.h"
#include "engine/input/ScriptAppCommands.h"

namespace Advertisment {
ScriptAdRequests::~ScriptAdRequests() { Dispose(); }

void ScriptAdRequests::Initialize() {
  engine::ScriptAppCommands::SetShowAd([this](const std::string& type, const std::string& tag) { Request(type, tag); });
  _handed = true;
}

void ScriptAdRequests::Dispose() {
  // The destructor calls this again after an explicit Dispose; the flag keeps that second call
  // from clearing a handler set by another object since.
  if (!_handed) return;
  _handed = false;
  engine::ScriptAppCommands::SetShowAd({});
}

void ScriptAdRequests::Request(const std::string& type, const std::string& tag) {
  using Common::Utils::StringEnumConverter;
  // Text that doesn't parse becomes Unknown, which is refused below.
  const AdType adType = StringEnumConverter::Parse<AdType>(type).value_or(AdType::Unknown);
  const std::string asked =
      "ads: script show-ad " + std::string(StringEnumConverter::NameOf(adType).value_or("?")) + " tag '" + tag + "'";
  if (!StringEnumConverter::IsDefined(adType) || adType == AdType::Unknown || !_adBehavior) {
    engine::Log::Warning(asked + ": " + (_adBehavior ? "no such ad type" : "no ad behaviour is bound") +
                         ", nothing shown");
    return;
  }
  // Availability changes only the log text.
  const bool available = _adBehavior->IsAvailable(adType);
  engine::Log::Info(asked + ": " + (available ? "available, showing" : "not available, asked anyway"));
  _adBehavior->Show(adType, tag);
}

}  // namespace Advertisment

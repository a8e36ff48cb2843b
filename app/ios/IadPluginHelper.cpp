/*
 * Takes the plugin's answer as JSON and passes on either the parsed data or an error; on platforms
 * other than iOS both handlers return at once.
 */
#include "app/ios/IadPluginHelper.h"

#include <exception>

#include <nlohmann/json.hpp>

#include "app/platform/AppPlatform.h"
#include "engine/core/Log.h"

namespace Native::iOS::IadPlugin {

void IadPluginHelper::OnResult(const std::string& json) {
  if (!Common::AppPlatform::IsIos()) return;
  std::optional<IadData> data;
  try {
    nlohmann::json parsed = nlohmann::json::parse(json);
    // The text "null" is valid JSON, but from_json would throw on it, so it is left out here and
    // gets its own message below.
    if (!parsed.is_null()) data = parsed.get<IadData>();
  } catch (const std::exception& e) {
    OnError(e.what());
    return;
  }
  if (!data) {
    OnError("IadData is null after deserialization");
    return;
  }
  // Called outside the try block, so an exception from the processing is not reported as a parse
  // error.
  ProcessResult(*data);
}

void IadPluginHelper::OnError(const std::string& text) {
  if (!Common::AppPlatform::IsIos()) return;
  engine::Log::Error("IadPlugin error: " + text);
}

}  // namespace Native::iOS::IadPlugin

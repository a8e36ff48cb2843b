#include "engine/input/ScriptAppCommands.h"

#include "engine/core/RunContext.h"

namespace engine {
namespace {

struct ScriptAppCommandsState {
  ScriptAppCommands::ShowAdHandler showAd;
};
ScriptAppCommandsState& S() { return RunContext::Current().get<ScriptAppCommandsState>(); }

}  // namespace

void ScriptAppCommands::SetShowAd(ShowAdHandler handler) { S().showAd = std::move(handler); }

bool ScriptAppCommands::RequestShowAd(const std::string& type, const std::string& tag) {
  // A copy: the handler may take itself away while it runs.
  ShowAdHandler handler = S().showAd;
  if (!handler) return false;
  handler(type, tag);
  return true;
}

}  // namespace engine

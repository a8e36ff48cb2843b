/*
 * Holds the platform, debug flag and application identifier behind the static accessors. All of
 * them go through S(), so a setter changes what later getters return within the same run context.
 */
#include "app/platform/AppPlatform.h"

#include <utility>

#include "engine/core/RunContext.h"

namespace Common {
namespace {
struct AppPlatformState {
  RuntimePlatform platform = RuntimePlatform::Android;
  bool debugBuild = false;
  std::string applicationIdentifier = AppPlatform::kApplicationIdentifier;
};
// Returns a reference, not a copy, because the setters write through it.
AppPlatformState& S() { return engine::RunContext::Current().get<AppPlatformState>(); }
}  // namespace

RuntimePlatform AppPlatform::Current() { return S().platform; }
void AppPlatform::Set(RuntimePlatform p) { S().platform = p; }
bool AppPlatform::IsDebugBuild() { return S().debugBuild; }
void AppPlatform::SetDebugBuild(bool debug) { S().debugBuild = debug; }
std::string AppPlatform::ApplicationIdentifier() { return S().applicationIdentifier; }
void AppPlatform::SetApplicationIdentifier(std::string id) { S().applicationIdentifier = std::move(id); }

}  // namespace Common

/*
 * Keeps the player settings in one state object per run, which each accessor reaches through S(),
 * so a value set in one run doesn't leak into another. Setters store the value as given and apply
 * nothing themselves.
 */
#include "engine/platform/PlayerSettings.h"

#include "engine/core/RunContext.h"

namespace engine {
namespace {
struct PlayerSettingsState {
  int targetFrameRate = -1;
  int sleepTimeout = 0;
  bool engineAnalytics = true;
};
PlayerSettingsState& S() { return RunContext::Current().get<PlayerSettingsState>(); }
}  // namespace

int PlayerSettings::targetFrameRate() { return S().targetFrameRate; }
void PlayerSettings::SetTargetFrameRate(int fps) { S().targetFrameRate = fps; }
int PlayerSettings::sleepTimeout() { return S().sleepTimeout; }
void PlayerSettings::SetSleepTimeout(int timeout) { S().sleepTimeout = timeout; }
bool PlayerSettings::engineAnalyticsEnabled() { return S().engineAnalytics; }
void PlayerSettings::DisableAnalyticsCompletely() { S().engineAnalytics = false; }
// Assigning a newly built state takes the defaults from the member initialisers, so a field added
// there is reset too.
void PlayerSettings::ResetForTests() { S() = PlayerSettingsState{}; }

}  // namespace engine

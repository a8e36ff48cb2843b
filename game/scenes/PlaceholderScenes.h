// Scenes of the app that stand in until their real content exists, and the load screen.
#pragma once
#include "engine/core/Prefabs.h"

namespace game {

constexpr const char* kLoadscreenTemplate = "Prefabs/Loadscreen";
constexpr int kLoadscreenLayer = 8;

void RegisterLoadscreenTemplate();
// Registers a placeholder for every level that has no real scene registered yet.
void RegisterPlaceholderScenes();

}  // namespace game

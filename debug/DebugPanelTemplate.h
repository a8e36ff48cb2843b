// The debug panel's template "DebugPanel/DebugPanel": a canvas over everything (the load screen
// too) with the hidden activation spot, the open tab, the analytics overlay, the frame-time metre
// and the window with its module list, module view and game-action strip.
#pragma once
#include "engine/core/Prefabs.h"

namespace Common::Debug::DebugPanelTemplate {

inline constexpr const char* kPath = "DebugPanel/DebugPanel";

// Registers the template under kPath (once).
void Register();
engine::Prefab Get();

}  // namespace Common::Debug::DebugPanelTemplate

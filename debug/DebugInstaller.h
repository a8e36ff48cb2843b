// Binds the debug panel: its widget factory, the popups' default arguments, the panel itself
// (from the given template, else the built-in "DebugPanel/DebugPanel"), initialised before every
// other service, and its game-action strip for the scenes.
#pragma once
#include "engine/core/Prefabs.h"
#include "engine/di/Container.h"

namespace Common::Debug::DebugInstaller {

void Install(engine::di::Container& c, const engine::Prefab& panelTemplate = {});

}  // namespace Common::Debug::DebugInstaller

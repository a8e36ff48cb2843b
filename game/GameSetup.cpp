/*
 * Registers the load-screen template and the placeholder scenes, then attaches the global
 * installer's bindings.
 */
#include "game/GameSetup.h"

#include "app/installers/GlobalInstaller.h"
#include "engine/core/World.h"
#include "engine/di/Context.h"
#include "game/scenes/PlaceholderScenes.h"

namespace game {

void Setup(engine::World&) {
  RegisterLoadscreenTemplate();
  RegisterPlaceholderScenes();
  Common::GlobalInstaller root;
  root._loadscreenPrefab = engine::Prefabs::Get(kLoadscreenTemplate);
  // Captures a copy of root, so its prefab has to be set before this.
  engine::di::ContextRunner::Attach([root](engine::di::Container& c) mutable { root.InstallBindings(c); });
}

}  // namespace game

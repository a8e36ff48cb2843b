#include "composition/GameSetup.h"

#include "composition/GlobalInstaller.h"
#include "engine/core/World.h"
#include "engine/di/Context.h"
#include "game/content/ContentTemplates.h"
#include "game/scenes/ColoringScene.h"
#include "game/scenes/PlaceholderScenes.h"
#include "game/scenes/ShapeColoringDemoScene.h"
#include "ui/popups/PopupTemplates.h"

namespace game {

void Setup(engine::World&) {
  RegisterLoadscreenTemplate();
  RegisterColoringScene();
  RegisterPlaceholderScenes();
  RegisterShapeColoringDemoScene();
  content::RegisterContentTemplates();
  Common::GlobalInstaller root;
  root._loadscreenPrefab = engine::Prefabs::Get(kLoadscreenTemplate);
  root._popupsCameraPrefab = PopupTemplates::PopupsCameraPrefab();
  engine::di::ContextRunner::Attach([root](engine::di::Container& c) mutable { root.InstallBindings(c); });
}

}  // namespace game

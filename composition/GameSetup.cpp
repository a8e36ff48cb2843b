/*
 * Prepares the game before its services exist: it fills the scene and template registries, then
 * hands the app context a callback that binds the services. Setup drives both steps, and their
 * order matters, because the load screen template is looked up by its key right after the
 * registrations. The callback carries the templates it needs, so the installer does not look them
 * up itself.
 */
#include "composition/GameSetup.h"

#include "analytics/popups/EngagementPopupTemplates.h"
#include "composition/GlobalInstaller.h"
#include "engine/core/World.h"
#include "engine/di/Context.h"
#include "game/content/ContentTemplates.h"
#include "game/scenes/BubbleDragAndDropScene.h"
#include "game/scenes/CharacterInteractionScene.h"
#include "game/scenes/ColoringScene.h"
#include "game/scenes/FruitSliceDemoScene.h"
#include "game/scenes/LogoScene.h"
#include "game/scenes/MainMenuScene.h"
#include "game/scenes/OldShapeColoringDemoScene.h"
#include "game/scenes/PlaceholderScenes.h"
#include "game/scenes/PointsConnectionDemoScene.h"
#include "game/scenes/ScenePreloads.h"
#include "game/scenes/SelectCharacterScene.h"
#include "game/scenes/ShapeColoringDemoScene.h"
#include "game/scenes/SystemDialogDemoScene.h"
#include "ui/popups/PopupTemplates.h"

namespace game {

void RegisterScenesAndTemplates() {
  RegisterLoadscreenTemplate();
  RegisterLogoScene();
  RegisterColoringScene();
  RegisterMainMenuScene();
  RegisterSelectCharacterScene();
  RegisterCharacterInteractionScene();
  RegisterPlaceholderScenes();
  RegisterShapeColoringDemoScene();
  RegisterScenePreloads();
  RegisterSystemDialogDemoScene();
  RegisterBubbleDragAndDropScene();
  RegisterPointsConnectionDemoScene();
  RegisterFruitSliceDemoScene();
  RegisterOldShapeColoringDemoScene();
  content::RegisterContentTemplates();
  Analytics::EngagementPopupTemplates::Register();
}

// The registrations must stay ahead of the lookup below.
void Setup(engine::World&) {
  RegisterScenesAndTemplates();
  Common::GlobalInstaller::Templates templates{engine::Prefabs::Get(kLoadscreenTemplate),
                                               PopupTemplates::PopupsCameraPrefab()};
  // The templates are captured by value: the local is gone once Setup returns, so a callback run
  // later could not use a reference to it.
  engine::di::ContextRunner::Attach(
      [templates](engine::di::Container& c) { Common::GlobalInstaller::Install(c, templates); });
}

}  // namespace game

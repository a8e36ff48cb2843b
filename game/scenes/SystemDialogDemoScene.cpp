/*
 * Builds a small scene of a camera and a frame, and hangs the dialog demo component on a child of
 * the frame's root. Registration stores the builder under the scene's name, to be run when the
 * scene is opened.
 */
#include "game/scenes/SystemDialogDemoScene.h"

#include "app/scenes/AbstractSceneController.h"
#include "app/scenes/AbstractSceneUiController.h"
#include "app/scenes/SceneFrame.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "ui/dialogs/SystemDialogDemo.h"

namespace game {
namespace {
// Adds nothing to its base; it is the controller type BuildSceneFrame is given here.
class SystemDialogDemoSceneController : public AbstractSceneController {};

constexpr engine::Color kBackground{0.93f, 0.96f, 0.99f, 1};

void BuildSystemDialogDemo() {
  engine::GameObject* camObj = engine::CreateGameObject("Main Camera");
  camObj->SetTag("MainCamera");
  camObj->transform()->SetPosition({0, 0, -10});
  auto* cam = camObj->AddComponent<engine::Camera>();
  cam->backgroundColor = kBackground;
  cam->cullingMask = 1u << engine::layers::kDefault;
  auto frame = BuildSceneFrame<SystemDialogDemoSceneController, BaseSceneUIController>(cam, cam);
  engine::CreateGameObject("SystemDialogDemo", frame.root->transform())
      ->AddComponent<Common::Dialogs::SystemDialogDemo>();
}
}  // namespace

void RegisterSystemDialogDemoScene() {
  engine::World& world = engine::World::Get();
  // A repeated call keeps the first registration.
  if (!world.HasScene(kSystemDialogDemoScene)) world.RegisterScene(kSystemDialogDemoScene, BuildSystemDialogDemo);
}

}  // namespace game

#include "game/scenes/CharacterInteractionScene.h"

#include <algorithm>

#include "app/scenes/LevelId.h"
#include "app/scenes/SceneFrame.h"
#include "engine/core/Color32.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/uikit/UIItem.h"
#include "game/interaction/CharacterInteractionSceneController.h"
#include "game/scenes/PlaceholderScenes.h"
#include "game/tutorial/TutorialInstaller.h"
#include "game/tutorial/TutorialTemplates.h"
#include "ui/back/BackButtonController.h"
#include "ui/buttons/LevelChangerButton.h"
#include "ui/popups/CommonPopupInstaller.h"

namespace game {
namespace {
using engine::GameObject;

// The scene templates are laid out on a 9 by 16 unit frame around the origin; the camera shows
// all of it on any screen, more of the sides on a wide one.
constexpr float kFrameHalfWidth = 4.5f;
constexpr float kFrameHalfHeight = 8.0f;
constexpr float kCameraZ = -10.0f;

class FitFrame : public engine::Component {
 public:
  engine::Camera* camera = nullptr;
  void Awake() override { Fit(); }
  void LateUpdate() override { Fit(); }

 private:
  void Fit() {
    const int w = engine::Screen::width(), h = engine::Screen::height();
    if (!camera || w <= 0 || h <= 0) return;
    camera->orthographicSize =
        std::max(kFrameHalfHeight, kFrameHalfWidth * static_cast<float>(h) / static_cast<float>(w));
  }
};

void BuildCharacterInteractionScene() {
  GameObject* camObj = engine::CreateGameObject("Main Camera");
  camObj->SetTag("MainCamera");
  camObj->transform()->SetPosition({0, 0, kCameraZ});
  auto* cam = camObj->AddComponent<engine::Camera>();
  cam->orthographicSize = kFrameHalfHeight;
  cam->backgroundColor = engine::Color32{200, 230, 250}.ToColor();
  // The hint's camera draws the "Tutorial" layer over the scene.
  cam->cullingMask = ~((1u << kLoadscreenLayer) | kOverlayLayers | (1u << engine::layers::kTutorial));
  camObj->AddComponent<FitFrame>()->camera = cam;

  auto frame = BuildSceneFrame<CharacterInteractionSceneController, BaseSceneUIController>(cam, cam);
  frame.context->installers.push_back(CommonPopupInstaller::Install);
  frame.context->installers.push_back(
      [](engine::di::Container& c) { TutorialInstaller::Install(c, TutorialControllerTemplate()); });
  frame.controller->_world = engine::CreateGameObject("World")->transform();

  // The back key asks before leaving; there is no back button on screen for a toddler to find.
  GameObject* back = engine::CreateGameObject("BackButton", frame.root->transform());
  engine::UIItem* backItem = back->AddComponent<engine::UIItem>();
  back->AddComponent<BackButton>();
  frame.context->installers.push_back(
      [backItem](engine::di::Container& c) { BackButtonInstaller::Install(c, backItem); });
}
}  // namespace

void RegisterCharacterInteractionScene() {
  engine::World::Get().RegisterScene(LevelName(LevelId::CharacterInteraction),
                                     [] { BuildCharacterInteractionScene(); });
}

}  // namespace game

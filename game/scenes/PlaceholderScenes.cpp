#include "game/scenes/PlaceholderScenes.h"

#include <cmath>

#include "app/scenes/AbstractSceneController.h"
#include "app/scenes/BaseSceneInstaller.h"
#include "app/scenes/LevelChangerButton.h"
#include "app/scenes/LoadscreenManager.h"
#include "engine/core/World.h"
#include "engine/di/Context.h"
#include "engine/input/BoxCollider.h"
#include "engine/input/UIItem.h"
#include "engine/input/UITweenItem.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "ui/popups/CommonPopupInstaller.h"
#include "ui/popups/PopupOpenButton.h"
#include "ui/shapes/ShapeSprites.h"

namespace game {
namespace {
using engine::Color32;
using engine::GameObject;
using engine::Vec3;

constexpr float kCameraSize = 5.0f;  // ten world units from bottom to top
constexpr uint32_t kSceneLayers = ~(1u << kLoadscreenLayer);

class PlaceholderSceneController : public AbstractSceneController {};

struct Look {
  LevelId level;
  LevelId next;
  Color32 background;
  Color32 accent;
};

const Look kLooks[] = {
    {LevelId::Logo, LevelId::MainMenu, {255, 236, 170}, {255, 170, 60}},
    {LevelId::MainMenu, LevelId::SelectCharacter, {170, 225, 255}, {60, 140, 230}},
    {LevelId::SelectCharacter, LevelId::Coloring, {200, 245, 190}, {70, 180, 90}},
    {LevelId::Coloring, LevelId::CharacterInteraction, {255, 210, 230}, {230, 90, 150}},
    {LevelId::CharacterInteraction, LevelId::MainMenu, {225, 210, 255}, {140, 100, 230}},
};

GameObject* SpriteObject(const std::string& name, std::shared_ptr<engine::Sprite> sprite, Vec3 pos,
                         engine::Transform* parent, int order) {
  GameObject* go = engine::CreateGameObject(name, parent);
  go->transform()->SetLocalPosition(pos);
  auto* r = go->AddComponent<engine::SpriteRenderer>();
  r->sprite = std::move(sprite);
  r->sortingOrder = order;
  return go;
}

void BuildPlaceholder(const Look& look, int index) {
  GameObject* camObj = engine::CreateGameObject("Main Camera");
  camObj->SetTag("MainCamera");
  camObj->transform()->SetPosition({0, 0, -10});
  auto* cam = camObj->AddComponent<engine::Camera>();
  cam->orthographicSize = kCameraSize;
  cam->backgroundColor = look.background.ToColor();
  cam->cullingMask = kSceneLayers;

  GameObject* root = engine::CreateGameObject("Scene");
  auto* controller = root->AddComponent<PlaceholderSceneController>();
  auto* ui = root->AddComponent<BaseSceneUIController>();
  auto* cameras = root->AddComponent<SceneCameras>();
  cameras->_mainCamera = BaseSceneCamera(cam);
  cameras->_uiCamera = BaseSceneCamera(cam);
  auto* installer = root->AddComponent<BaseSceneInstaller>();
  installer->Setup(cameras, controller, ui);
  auto* context = root->AddComponent<engine::di::SceneContext>();
  installer->AttachTo(context);
  context->installers.push_back(CommonPopupInstaller::Install);

  // A panel with one dot per step of the chain, so each scene is told apart at a glance.
  ui::ShapeStyle panelStyle{{255, 255, 255, 235}, look.accent, 10};
  SpriteObject("Panel", ui::RoundedRect(420, 220, 60, panelStyle), {0, 2.6f, 0}, root->transform(), 0);
  for (int i = 0; i < index + 1; ++i) {
    float x = (i - index / 2.0f) * 0.7f;
    SpriteObject("Dot", ui::Circle(48, {look.accent, {40, 40, 60, 255}, 4}), {x, 2.6f, 0}, root->transform(), 1);
  }

  GameObject* button = SpriteObject("NextButton", ui::Circle(240, {look.accent, {40, 40, 60, 255}, 12}),
                                    {0, -2.0f, 0}, root->transform(), 2);
  SpriteObject("Arrow", ui::PlayArrow(150, {{255, 255, 255, 255}, {40, 40, 60, 255}, 0}), {0.08f, 0, 0},
               button->transform(), 3);
  button->AddComponent<engine::BoxCollider>()->size = {2.4f, 2.4f, 1};
  button->AddComponent<engine::UIItem>();
  button->AddComponent<engine::UITweenItem>();
  auto* next = button->AddComponent<LevelChangerButton>();
  next->_levelId = look.next;

  if (look.level == LevelId::MainMenu) {
    // The settings button, top right: a cog of a ring and a hub.
    GameObject* settings = SpriteObject("SettingsButton", ui::Circle(130, {{255, 255, 255, 255}, look.accent, 12}),
                                        {2.0f, 4.0f, 0}, root->transform(), 2);
    SpriteObject("Hub", ui::Circle(50, {look.accent, {40, 40, 60, 255}, 4}), {}, settings->transform(), 3);
    settings->AddComponent<engine::BoxCollider>()->size = {1.3f, 1.3f, 1};
    settings->AddComponent<engine::UIItem>();
    settings->AddComponent<engine::UITweenItem>();
    settings->AddComponent<PopupOpenButton>()->_popupId = PopupId::Settings;
  }
}
}  // namespace

void RegisterLoadscreenTemplate() {
  engine::Prefabs::Register(kLoadscreenTemplate, [](engine::Transform* parent) {
    GameObject* root = engine::CreateGameObject("Loadscreen", parent);
    auto* manager = root->AddComponent<LoadscreenManager>();
    GameObject* screen = engine::CreateGameObject("Screen", root->transform());
    screen->SetLayer(kLoadscreenLayer);
    GameObject* camObj = engine::CreateGameObject("Loadscreen Camera", screen->transform());
    camObj->transform()->SetPosition({1000, 0, -10});
    auto* cam = camObj->AddComponent<engine::Camera>();
    cam->orthographicSize = kCameraSize;
    cam->depth = 100;
    cam->clearColorBuffer = false;
    cam->cullingMask = 1u << kLoadscreenLayer;
    auto fill = ui::RoundedRect(64, 64, 0, {{255, 250, 240, 255}, {0, 0, 0, 0}, 0});
    GameObject* cover = SpriteObject("Cover", fill, {1000, 0, 0}, screen->transform(), 0);
    cover->transform()->SetLocalScale({60, 60, 1});  // far larger than any screen
    cover->SetLayer(kLoadscreenLayer);
    // Touches during a switch land on the cover, not on the scene under it.
    cover->AddComponent<engine::BoxCollider>()->size = {0.64f, 0.64f, 1};
    const Color32 dots[] = {{255, 120, 120}, {255, 200, 80}, {120, 200, 120}, {110, 170, 255}};
    for (int i = 0; i < 4; ++i) {
      GameObject* d = SpriteObject("Dot", ui::Circle(70, {dots[i], {40, 40, 60, 255}, 5}),
                                   {1000 + (i - 1.5f) * 0.9f, 0, 0}, screen->transform(), 1);
      d->SetLayer(kLoadscreenLayer);
    }
    manager->_screen = screen;
    screen->SetActive(false);
    return root;
  });
}

void RegisterPlaceholderScenes() {
  engine::World& world = engine::World::Get();
  int index = 0;
  for (const Look& look : kLooks) {
    const char* name = LevelName(look.level);
    if (!world.HasScene(name)) world.RegisterScene(name, [look, index] { BuildPlaceholder(look, index); });
    ++index;
  }
}

}  // namespace game

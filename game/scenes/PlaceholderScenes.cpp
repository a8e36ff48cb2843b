/*
 * Turns rows of a small table into whole scenes: a camera, the common scene frame, a panel of
 * dots, a next button and, where the row names a level to go back to, a back button. Registering a
 * scene only stores a function with a copy of its row; objects appear when that function runs. The
 * load screen is built separately as a prefab, with its own camera, layer and place far from the
 * origin. Layer masks keep the two apart: scene cameras leave out the one layer that the load
 * screen's camera draws.
 */
#include "game/scenes/PlaceholderScenes.h"

#include <optional>

#include "app/scenes/AbstractSceneController.h"
#include "app/scenes/BaseSceneInstaller.h"
#include "app/scenes/LoadscreenManager.h"
#include "app/scenes/SceneFrame.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/di/Context.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/uikit/UIItem.h"
#include "engine/uikit/UITweenItem.h"
#include "game/content/ContentCatalog.h"
#include "game/content/ManifestPicture.h"
#include "ui/back/BackButtonController.h"
#include "ui/buttons/LevelChangerButton.h"
#include "ui/popups/CommonPopupInstaller.h"
#include "ui/shapes/ShapeSprites.h"

namespace game {
namespace {
using engine::Color32;
using engine::GameObject;
using engine::Vec3;

constexpr float kCameraSize = 5.0f;  // ten world units from bottom to top
constexpr uint32_t kSceneLayers = ~((1u << kLoadscreenLayer) | kOverlayLayers);

// The back key and the on-screen back button lead one step back along the chain, where a scene has
// a step back.
class PlaceholderSceneController : public AbstractSceneController {
 public:
  // Stays empty in a scene without a step back. BuildPlaceholder fills it after the frame has
  // created the controller, so it is read at the press and not before.
  std::optional<LevelId> _backLevel;

  // Without a target or a level changer the press does nothing.
  void BackButtonAction() override {
    if (_backLevel && _levelChanger) _levelChanger->StartLoadLevel(*_backLevel, true);
  }
};

struct Look {
  // Counts from zero, and the panel draws step + 1 dots: 0 gives one dot, 3 gives four.
  int step;  // place in the scene chain, shown as that many dots
  LevelId level;
  LevelId next;
  std::optional<LevelId> back;  // where the back button leads; none: no back button
  Color32 background;
  Color32 accent;
};

// The logo has no way back.
const Look kLooks[] = {
    {0, LevelId::Logo, LevelId::MainMenu, std::nullopt, {255, 236, 170}, {255, 170, 60}},
    {3, LevelId::Coloring, LevelId::CharacterInteraction, LevelId::SelectCharacter, {255, 210, 230}, {230, 90, 150}},
};

// The position is local to the parent, and a higher order draws on top. Returns the object so that
// callers can add a collider and touch parts to it.
GameObject* SpriteObject(const std::string& name, std::shared_ptr<engine::Sprite> sprite, Vec3 pos,
                         engine::Transform* parent, int order) {
  GameObject* go = engine::CreateGameObject(name, parent);
  go->transform()->SetLocalPosition(pos);
  auto* r = go->AddComponent<engine::SpriteRenderer>();
  r->sprite = std::move(sprite);
  r->sortingOrder = order;
  return go;
}

// The view reaches 5 units up from its centre, so the button's centre sits one unit below the top
// edge. The spot is fixed and does not follow the screen's width.
constexpr Vec3 kBackButtonSpot{-2.0f, 4.0f, 0};  // top left

// The back arrow of the scenes that have a step back; the back key presses it too.
engine::UIItem* BuildBackButton(const Look& look, engine::Transform* parent) {
  GameObject* back =
      SpriteObject("BackButton", ui::Circle(130, {{255, 255, 255, 255}, look.accent, 12}), kBackButtonSpot, parent, 2);
  // Mirroring the play arrow makes it point back.
  SpriteObject("Arrow", ui::PlayArrow(70, {look.accent, {40, 40, 60, 255}, 0}), {-0.05f, 0, 0}, back->transform(), 3)
      ->GetComponent<engine::SpriteRenderer>()
      ->flipX = true;
  // Matches the drawn circle: 130 pixels at 100 to the unit.
  back->AddComponent<engine::BoxCollider>()->size = {1.3f, 1.3f, 1};
  auto* item = back->AddComponent<engine::UIItem>();
  back->AddComponent<engine::UITweenItem>();
  back->AddComponent<BackButton>();
  return item;
}

// Queues the installer, because the container exists only when the context runs it. The pointer is
// captured by value, as the parameter is gone by then; it is null for a scene without a back
// button.
void InstallBackKey(engine::di::SceneContext* context, engine::UIItem* backButton) {
  context->installers.push_back(
      [backButton](engine::di::Container& c) { BackButtonInstaller::Install(c, backButton); });
}

void BuildPlaceholder(const Look& look) {
  GameObject* camObj = engine::CreateGameObject("Main Camera");
  camObj->SetTag("MainCamera");
  camObj->transform()->SetPosition({0, 0, -10});
  auto* cam = camObj->AddComponent<engine::Camera>();
  cam->orthographicSize = kCameraSize;
  cam->backgroundColor = look.background.ToColor();
  cam->cullingMask = kSceneLayers;

  // The frame needs the finished camera, so this comes after the camera setup. The context, root
  // and controller used below all come from it.
  auto frame = BuildSceneFrame<PlaceholderSceneController, BaseSceneUIController>(cam, cam);
  GameObject* root = frame.root;
  frame.context->installers.push_back(CommonPopupInstaller::Install);

  // A panel with one dot per step of the chain, so each scene is told apart at a glance.
  ui::ShapeStyle panelStyle{{255, 255, 255, 235}, look.accent, 10};
  SpriteObject("Panel", ui::RoundedRect(420, 220, 60, panelStyle), {0, 2.6f, 0}, root->transform(), 0);
  for (int i = 0; i < look.step + 1; ++i) {
    // Centres the row on x = 0 with 0.7 between dots: for step 3 the dots stand at -1.05, -0.35,
    // 0.35 and 1.05.
    float x = (i - look.step / 2.0f) * 0.7f;
    SpriteObject("Dot", ui::Circle(48, {look.accent, {40, 40, 60, 255}, 4}), {x, 2.6f, 0}, root->transform(), 1);
  }

  // The controller's target and the on-screen button both come from look.back, so a scene has both
  // or neither.
  frame.controller->_backLevel = look.back;
  engine::UIItem* backButton = look.back ? BuildBackButton(look, root->transform()) : nullptr;
  InstallBackKey(frame.context, backButton);

  GameObject* button = SpriteObject("NextButton", ui::Circle(240, {look.accent, {40, 40, 60, 255}, 12}), {0, -2.0f, 0},
                                    root->transform(), 2);
  SpriteObject("Arrow", ui::PlayArrow(150, {{255, 255, 255, 255}, {40, 40, 60, 255}, 0}), {0.08f, 0, 0},
               button->transform(), 3);
  button->AddComponent<engine::BoxCollider>()->size = {2.4f, 2.4f, 1};
  button->AddComponent<engine::UIItem>();
  button->AddComponent<engine::UITweenItem>();
  auto* next = button->AddComponent<LevelChangerButton>();
  next->_levelId = look.next;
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
    // The high depth draws this camera after those of lower depth, and leaving the colour buffer
    // uncleared keeps what they drew until the cover goes over it.
    cam->depth = 100;
    cam->clearColorBuffer = false;
    cam->cullingMask = 1u << kLoadscreenLayer;
    auto fill = ui::RoundedRect(64, 64, 0, {{255, 250, 240, 255}, {0, 0, 0, 0}, 0});
    GameObject* cover = SpriteObject("Cover", fill, {1000, 0, 0}, screen->transform(), 0);
    // 64 pixels are 0.64 units, so the cover becomes 38.4 units wide and high against a view 10
    // units high.
    cover->transform()->SetLocalScale({60, 60, 1});  // far larger than any screen
    cover->SetLayer(kLoadscreenLayer);
    // Touches during a switch land on the cover, not on the scene under it.
    cover->AddComponent<engine::BoxCollider>()->size = {0.64f, 0.64f, 1};
    const Color32 dots[] = {{255, 120, 120}, {255, 200, 80}, {120, 200, 120}, {110, 170, 255}};
    for (int i = 0; i < 4; ++i) {
      GameObject* d = SpriteObject("Dot", ui::Circle(70, {dots[i], {40, 40, 60, 255}, 5}),
                                   {1000 + (i - 1.5f) * 0.9f, 0, 0}, screen->transform(), 1);
      // SpriteObject sets no layer, and the load camera draws only this one, so each new sprite
      // here needs the call.
      d->SetLayer(kLoadscreenLayer);
    }
    manager->_screen = screen;
    // Only the child is switched off. The manager sits on the root, which stays active, and holds
    // the pointer it needs to show the screen.
    screen->SetActive(false);
    return root;
  });
}

void RegisterPlaceholderScenes() {
  engine::World& world = engine::World::Get();
  for (const Look& look : kLooks) {
    const char* name = LevelName(look.level);
    // Call this after the real scenes are registered: the check sees only names that exist by now.
    // The capture copies the row into the stored function.
    if (!world.HasScene(name)) world.RegisterScene(name, [look] { BuildPlaceholder(look); });
  }
}

}  // namespace game

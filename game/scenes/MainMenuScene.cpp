#include "game/scenes/MainMenuScene.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/device/SafeAreaAnchor.h"
#include "app/scenes/LevelId.h"
#include "app/scenes/SceneFrame.h"
#include "content/crosspromo/CrosspromoIconButtons.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/di/Context.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraAnchor.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/uikit/UIItem.h"
#include "engine/uikit/UITweenItem.h"
#include "game/ambient/AmbientAnimations.h"
#include "game/content/ContentCatalog.h"
#include "game/content/ContentTemplates.h"
#include "game/content/CrosspromoIconTemplate.h"
#include "game/menu/MainMenuCharacter.h"
#include "game/menu/MainMenuPlayButton.h"
#include "game/menu/MainMenuSceneController.h"
#include "game/scenes/PlaceholderScenes.h"
#include "game/scenes/SafeWorldRect.h"
#include "game/tutorial/SceneHints.h"
#include "game/tutorial/TutorialInstaller.h"
#include "game/tutorial/TutorialTemplates.h"
#include "ui/back/BackButtonController.h"
#include "ui/back/CloseAppButton.h"
#include "ui/popups/CommonPopupInstaller.h"
#include "ui/popups/PopupOpenButton.h"
#include "ui/shapes/ShapeSprites.h"

namespace game {
namespace {
using engine::Color32;
using engine::GameObject;
using engine::Vec3;
using MainMenu::MainMenuCharacter;

// The 2048 x 1152 reference at 100 pixels per unit, as in the colouring scene.
constexpr float kCameraSize = 10.24f;
constexpr float kCameraZ = -10.0f;
constexpr uint32_t kSceneLayers = ~((1u << kLoadscreenLayer) | kOverlayLayers);
constexpr Color32 kSky{176, 226, 255};
constexpr Color32 kInk{40, 40, 60, 255};

// The meadow: the ground's top edge, the hills behind it.
constexpr float kGroundTop = 0.9f;
constexpr Color32 kGround{128, 204, 98};
constexpr Color32 kHillNear{150, 214, 118};
constexpr Color32 kHillFar{178, 226, 146};
constexpr engine::Vec2 kSunInset{230, -250};

// The characters stand in two rows in a narrow view (three in front, two behind between them)
// and in one row in a wide one. Feet heights of the rows.
constexpr float kFrontFeetY = -2.9f;
constexpr float kBackFeetY = 0.2f;
constexpr float kMaxCharacterScale = 0.85f;
constexpr float kSlotShare = 0.94f;       // of a character's slot its picture may fill
constexpr float kOneRowMinAspect = 1.3f;  // safe width over height from which one row fits
constexpr float kWalkMargin = 1.0f;       // how far past the view's edge a walk ends
constexpr float kWalkDelayStep = 0.08f;
// Left to right, front row first in a narrow view (every second one). Those drawn looking to one
// side stand on that side, so each walks out the way it looks.
constexpr std::array kLineUp{CharacterID::Gobbi, CharacterID::Tumik, CharacterID::Plinn, CharacterID::Reeva,
                             CharacterID::Vorlo};
static_assert(kLineUp.size() == content::kCharacters.size());

// Play: big, in the middle under the characters.
constexpr Vec3 kPlayButtonPos{0, -5.3f, 0};
constexpr int kPlayButtonPx = 460;
constexpr Color32 kPlayColour{255, 150, 40};
// Settings, top right inside the safe area.
constexpr engine::Vec2 kSettingsInset{-160, -200};
constexpr int kSettingsPx = 260;
constexpr Color32 kSettingsColour{90, 150, 230};
// The promoted app's gift card takes the sun's corner, inside the safe area, while it shows.
constexpr engine::Vec2 kCrosspromoIconInset{200, -230};
constexpr int kCrosspromoIconOrder = 30;

engine::SpriteRenderer* SpriteObject(const std::string& name, std::shared_ptr<engine::Sprite> sprite, Vec3 pos,
                                     engine::Transform* parent, int order) {
  GameObject* go = engine::CreateGameObject(name, parent);
  go->transform()->SetLocalPosition(pos);
  auto* r = go->AddComponent<engine::SpriteRenderer>();
  r->sprite = std::move(sprite);
  r->sortingOrder = order;
  return r;
}

// A flat shape stretched over a large area: drawn small, scaled up.
engine::SpriteRenderer* Stretched(const std::string& name, std::shared_ptr<engine::Sprite> sprite, Vec3 pos,
                                  engine::Vec2 scale, engine::Transform* parent, int order) {
  auto* r = SpriteObject(name, std::move(sprite), pos, parent, order);
  r->transform()->SetLocalScale({scale.x, scale.y, 1});
  return r;
}

// The clouds drift slowly one way and start again; each its own way and pace.
struct MenuCloud {
  float x, y, drift, time;
};
constexpr MenuCloud kMenuClouds[] = {
    {3.6f, 6.8f, 2.5f, 30}, {-12.0f, 5.6f, 3.0f, 36}, {12.5f, 7.4f, -2.5f, 32}, {0.5f, 4.6f, -2.0f, 40}};

// Returns the sun, which the cross-promotion icon replaces while it shows.
GameObject* BuildMeadow(engine::Transform* parent, engine::Camera* camera) {
  GameObject* meadow = engine::CreateGameObject("Meadow", parent);
  meadow->transform()->SetLocalPosition({0, 0, 5});
  engine::Transform* t = meadow->transform();
  // Wide enough for any screen the app runs on, up to 3:1.
  auto far = ui::Circle(600, {kHillFar, kHillFar, 0});
  auto near = ui::Circle(600, {kHillNear, kHillNear, 0});
  for (float x : {-22.0f, -8.0f, 8.0f, 22.0f}) Stretched("FarHill", far, {x, -0.2f, 0.02f}, {2.4f, 1.2f}, t, -30);
  for (float x : {-15.0f, 0.0f, 15.0f}) Stretched("NearHill", near, {x, -1.4f, 0.01f}, {2.6f, 1.1f}, t, -29);
  auto ground = ui::RoundedRect(64, 64, 0, {kGround, kGround, 0});
  Stretched("Ground", ground, {0, kGroundTop - 0.32f * 40, 0}, {100, 40}, t, -28);

  auto* sun = SpriteObject("Sun", ui::Circle(260, {{255, 222, 90, 255}, {245, 172, 40, 255}, 12}), {}, t, -26);
  // Near the top left corner on every screen, clear of the settings button.
  auto* sunAnchor = sun->gameObject()->AddComponent<engine::CameraAnchor>();
  sunAnchor->anchor = engine::AnchorSpot::UpperLeft;
  sunAnchor->offset = kSunInset;
  sunAnchor->SetCamera(camera);
  auto ray = ui::RoundedRect(60, 26, 13, {{255, 210, 80, 255}, {255, 210, 80, 255}, 0});
  GameObject* rays = engine::CreateGameObject("Rays", sun->transform());
  for (int i = 0; i < 10; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / 10;
    auto* r = SpriteObject("Ray", ray, {1.75f * std::cos(a), 1.75f * std::sin(a), 0.01f}, rays->transform(), -27);
    r->transform()->SetLocalEulerAngles({0, 0, 36.0f * static_cast<float>(i)});
  }
  sun->gameObject()->AddComponent<SunAnimation>()->_rays = rays->transform();
  auto puff = ui::Circle(150, {{255, 255, 255, 255}, {255, 255, 255, 255}, 0});
  for (const MenuCloud& at : kMenuClouds) {
    GameObject* sky = engine::CreateGameObject("Sky", t);
    sky->transform()->SetLocalPosition({at.x, at.y, 0});
    GameObject* cloud = engine::CreateGameObject("Cloud", sky->transform());
    for (auto [px, py, s] :
         {std::tuple{-0.9f, 0.0f, 1.0f}, std::tuple{0.1f, 0.4f, 1.35f}, std::tuple{1.1f, 0.0f, 0.95f}})
      Stretched("Puff", puff, {px, py, 0}, {s, s}, cloud->transform(), -25);
    auto* move = sky->AddComponent<SkyMoveAnimation>();
    move->_cloud = cloud->transform();
    move->_offset = at.drift;
    move->_movetime = at.time;
  }
  // Flowers in the grass, in front of the characters' feet.
  const Color32 petals[] = {{255, 120, 160, 255}, {255, 200, 60, 255}, {180, 120, 240, 255}, {255, 150, 60, 255}};
  auto centre = ui::Circle(26, {{255, 240, 150, 255}, {255, 240, 150, 255}, 0});
  int k = 0;
  for (float x : {-16.5f, -11.0f, -5.4f, -3.4f, 3.5f, 5.2f, 10.5f, 16.0f}) {
    GameObject* flower = engine::CreateGameObject("Flower", t);
    flower->transform()->SetLocalPosition({x, -7.6f + 0.5f * static_cast<float>(k % 3), -0.03f});
    SpriteObject("Petals", ui::Circle(64, {petals[k % 4], kInk, 6}), {}, flower->transform(), -24);
    SpriteObject("Middle", centre, {0, 0, -0.001f}, flower->transform(), -23);
    ++k;
  }
  return sun->gameObject();
}

struct Figure {
  MainMenuCharacter* character = nullptr;
  engine::SpriteRenderer* picture = nullptr;
  engine::SpriteRenderer* shadow = nullptr;
  float width = 1;  // of the picture at scale 1
};

Figure FigureOf(GameObject* root) {
  Figure f;
  f.character = root->GetComponent<MainMenuCharacter>();
  if (engine::Transform* t = root->transform()->Find("Rig/Picture"))
    f.picture = t->gameObject()->GetComponent<engine::SpriteRenderer>();
  if (engine::Transform* t = root->transform()->Find("Shadow"))
    f.shadow = t->gameObject()->GetComponent<engine::SpriteRenderer>();
  if (f.picture && f.picture->sprite) f.width = std::max(f.picture->sprite->size().x, 0.01f);
  return f;
}

// Places the characters for the view's shape, and again when the screen changes; every walk ends
// past the nearer side of the view.
class MainMenuLayout : public engine::Component {
 public:
  engine::Camera* _camera = nullptr;
  std::vector<Figure> _figures;

  void Start() override { Layout(); }
  void LateUpdate() override {
    const engine::Rect safe = _camera ? SafeWorldRect(*_camera) : engine::Rect{};
    if (safe.x != last_.x || safe.y != last_.y || safe.width != last_.width || safe.height != last_.height) Layout();
  }

 private:
  void Layout() {
    if (!_camera || _figures.empty()) return;
    const engine::Rect safe = SafeWorldRect(*_camera);
    last_ = safe;
    const float widest = std::max_element(_figures.begin(), _figures.end(), [](const Figure& a, const Figure& b) {
                           return a.width < b.width;
                         })->width;
    const size_t n = _figures.size();
    const bool oneRow = safe.width / std::max(safe.height, 0.01f) >= kOneRowMinAspect;
    const size_t front = oneRow ? n : (n + 1) / 2;
    const float slot = safe.width / static_cast<float>(front);
    const float scale = std::min(kMaxCharacterScale, kSlotShare * slot / widest);
    const float centre = safe.x + safe.width / 2;
    const engine::Vec3 viewCentre = _camera->transform()->position();
    const float viewHalf = _camera->HalfWidth();
    // Front row: every second figure from the first; behind them the others, in the gaps.
    size_t f = 0, b = 0;
    for (size_t i = 0; i < n; ++i) {
      Figure& fig = _figures[i];
      const bool inFront = oneRow || i % 2 == 0;
      float x;
      if (inFront) x = centre + (static_cast<float>(f++) - (static_cast<float>(front) - 1) / 2) * slot;
      else x = centre + (static_cast<float>(b++) - (static_cast<float>(n - front) - 1) / 2) * slot;
      engine::Transform* t = fig.character->transform();
      t->SetLocalPosition({x, inFront ? kFrontFeetY : kBackFeetY, inFront ? 0.0f : 0.5f});
      t->SetLocalScale({scale, scale, 1});
      if (fig.picture) fig.picture->sortingOrder = inFront ? 5 : 3;
      if (fig.shadow) {
        fig.shadow->sortingOrder = inFront ? 4 : 2;
        fig.shadow->transform()->SetLocalScale({fig.width / 2.0f * 0.85f, fig.width / 2.0f * 0.2f, 1});
      }
      const float away = viewHalf + fig.width * scale / 2 + kWalkMargin;
      fig.character->_endPos = x < viewCentre.x ? viewCentre.x - away : viewCentre.x + away;
      fig.character->_delay = kWalkDelayStep * static_cast<float>(i);
    }
  }

  engine::Rect last_{};
};

void MakeTouchable(GameObject* go, float side) {
  go->AddComponent<engine::BoxCollider>()->size = {side, side, 1};
  go->AddComponent<engine::UIItem>();
  go->AddComponent<engine::UITweenItem>();
}

MainMenu::MainMenuPlayButton* BuildPlayButton(engine::Transform* parent) {
  auto* face =
      SpriteObject("PlayButton", ui::Circle(kPlayButtonPx, {kPlayColour, kInk, 14}), kPlayButtonPos, parent, 20);
  GameObject* go = face->gameObject();
  SpriteObject("Arrow", ui::PlayArrow(230, {{255, 255, 255, 255}, kInk, 0}), {0.12f, 0, -0.01f}, go->transform(), 21);
  MakeTouchable(go, kPlayButtonPx / 100.0f);
  auto* button = go->AddComponent<MainMenu::MainMenuPlayButton>();
  // A toddler who waits is shown where to press; the hand stands upright whatever the layout.
  auto* hint = go->AddComponent<Common::Tutorial::TapTutorialObject>();
  hint->_rotationSettings._autoRotation = false;
  return button;
}

void BuildSettingsButton(engine::Transform* parent, engine::Camera* camera) {
  GameObject* anchor = engine::CreateGameObject("SettingsAnchor", parent);
  auto* a = anchor->AddComponent<engine::CameraAnchor>();
  a->anchor = engine::AnchorSpot::UpperRight;
  a->offset = kSettingsInset;
  a->SetCamera(camera);
  anchor->AddComponent<Common::SafeAreaAnchor>();
  // A cog: a ring of teeth round a disc, with a hub.
  auto* face = SpriteObject("SettingsButton", ui::Circle(kSettingsPx, {{255, 255, 255, 255}, kSettingsColour, 12}), {},
                            anchor->transform(), 20);
  GameObject* go = face->gameObject();
  auto tooth = ui::Circle(52, {kSettingsColour, kSettingsColour, 0});
  for (int i = 0; i < 8; ++i) {
    const float a8 = 6.2831853f * static_cast<float>(i) / 8;
    SpriteObject("Tooth", tooth, {0.62f * std::cos(a8), 0.62f * std::sin(a8), -0.01f}, go->transform(), 21);
  }
  SpriteObject("Wheel", ui::Circle(124, {kSettingsColour, kSettingsColour, 0}), {0, 0, -0.01f}, go->transform(), 21);
  SpriteObject("Hub", ui::Circle(52, {{255, 255, 255, 255}, {255, 255, 255, 255}, 0}), {0, 0, -0.02f}, go->transform(),
               22);
  MakeTouchable(go, kSettingsPx / 100.0f);
  go->AddComponent<PopupOpenButton>()->_popupId = PopupId::Settings;
}

ICrosspromoIconButton* BuildCrosspromoIcon(engine::Transform* parent, engine::Camera* camera, GameObject* sun) {
  GameObject* anchor = engine::CreateGameObject("CrosspromoIconAnchor", parent);
  auto* a = anchor->AddComponent<engine::CameraAnchor>();
  a->anchor = engine::AnchorSpot::UpperLeft;
  a->offset = kCrosspromoIconInset;
  a->SetCamera(camera);
  anchor->AddComponent<Common::SafeAreaAnchor>();
  return content::BuildSmallIconButton(anchor->transform(), sun, kCrosspromoIconOrder);
}

void BuildMainMenu() {
  GameObject* camObj = engine::CreateGameObject("Main Camera");
  camObj->SetTag("MainCamera");
  camObj->transform()->SetPosition({0, 0, kCameraZ});
  auto* cam = camObj->AddComponent<engine::Camera>();
  cam->orthographicSize = kCameraSize;
  cam->backgroundColor = kSky.ToColor();
  cam->cullingMask = kSceneLayers;

  auto frame = BuildSceneFrame<MainMenu::MainMenuSceneController, BaseSceneUIController>(cam, cam);
  frame.context->installers.push_back(CommonPopupInstaller::Install);
  frame.context->installers.push_back(
      [](engine::di::Container& c) { TutorialInstaller::Install(c, TutorialControllerTemplate()); });
  engine::Transform* root = frame.root->transform();
  frame.controller->_uiController = frame.ui;

  GameObject* sun = BuildMeadow(root, cam);
  GameObject* group = engine::CreateGameObject("Characters", root);
  auto* layout = group->AddComponent<MainMenuLayout>();
  layout->_camera = cam;
  for (CharacterID id : kLineUp) {
    const Figure figure = FigureOf(content::BuildMainMenuCharacter(id, group->transform()));
    if (!figure.character) continue;
    frame.controller->_characters.push_back(figure.character);
    layout->_figures.push_back(figure);
  }

  BuildPlayButton(root)->_sceneController = frame.controller;
  BuildSettingsButton(root, cam);
  frame.ui->_crosspromoIcon = BuildCrosspromoIcon(root, cam, sun);

  // No picture and no collider: only the back key presses it, asking whether to close the app.
  GameObject* close = engine::CreateGameObject("CloseAppButton", root);
  engine::UIItem* closeItem = close->AddComponent<engine::UIItem>();
  close->AddComponent<CloseAppButton>();
  frame.context->installers.push_back(
      [closeItem](engine::di::Container& c) { BackButtonInstaller::Install(c, nullptr, closeItem); });
}
}  // namespace

void RegisterMainMenuScene() {
  engine::World::Get().RegisterScene(LevelName(LevelId::MainMenu), [] { BuildMainMenu(); });
}

}  // namespace game

#include "game/scenes/SelectCharacterScene.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/device/SafeAreaAnchor.h"
#include "app/scenes/LevelId.h"
#include "app/scenes/SceneFrame.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/di/Context.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraAnchor.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/uikit/UIItem.h"
#include "engine/uikit/UITweenItem.h"
#include "game/content/ContentCatalog.h"
#include "game/content/ContentTemplates.h"
#include "game/content/ManifestPicture.h"
#include "game/menu/SelectCharacterColoringButton.h"
#include "game/menu/SelectCharacterSceneController.h"
#include "game/scenes/PlaceholderScenes.h"
#include "game/scenes/SafeWorldRect.h"
#include "game/tutorial/TutorialInstaller.h"
#include "game/tutorial/TutorialObjects.h"
#include "game/tutorial/TutorialTemplates.h"
#include "ui/back/BackButtonController.h"
#include "ui/buttons/LevelChangerButton.h"
#include "ui/popups/CommonPopupInstaller.h"
#include "ui/shapes/ShapeSprites.h"

namespace game {
namespace {
using engine::Color32;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

constexpr float kCameraSize = 10.24f;
constexpr float kCameraZ = -10.0f;
constexpr uint32_t kSceneLayers = ~((1u << kLoadscreenLayer) | kOverlayLayers);
constexpr Color32 kBackground{255, 244, 214};
constexpr Color32 kInk{40, 40, 60, 255};

// A button as drawn; the layout scales it to the room it has.
constexpr int kButtonPx = 460;
constexpr float kButtonSide = kButtonPx / 100.0f;
constexpr float kFaceShare = 0.8f;  // of the button the character may fill
constexpr float kMaxButtonScale = 1.3f;
constexpr float kGapShare = 0.12f;  // of a button's side, between two buttons
// Room kept free at the top of a tall view for the back arrow.
constexpr float kTopReserve = 3.2f;
constexpr float kOneRowMinAspect = 1.2f;  // safe width over height from which the buttons stand in one row

// The back arrow, top left inside the safe area.
constexpr Vec2 kBackInset{160, -200};
constexpr int kBackPx = 260;

struct CharacterLook {
  CharacterID id;
  Color32 ring;
  Color32 fill;
};
// Each button in a colour of its own character.
constexpr std::array<CharacterLook, 5> kLooks{{
    {CharacterID::Vorlo, {236, 140, 40, 255}, {255, 236, 205, 255}},
    {CharacterID::Tumik, {225, 90, 140, 255}, {255, 226, 236, 255}},
    {CharacterID::Plinn, {80, 170, 80, 255}, {224, 246, 214, 255}},
    {CharacterID::Reeva, {140, 100, 220, 255}, {236, 228, 255, 255}},
    {CharacterID::Gobbi, {50, 150, 220, 255}, {214, 238, 255, 255}},
}};
static_assert(kLooks.size() == content::kCharacters.size());

engine::SpriteRenderer* SpriteObject(const std::string& name, std::shared_ptr<engine::Sprite> sprite, Vec3 pos,
                                     engine::Transform* parent, int order) {
  GameObject* go = engine::CreateGameObject(name, parent);
  go->transform()->SetLocalPosition(pos);
  auto* r = go->AddComponent<engine::SpriteRenderer>();
  r->sprite = std::move(sprite);
  r->sortingOrder = order;
  return r;
}

// Soft bubbles of the five colours behind the buttons, over any width up to 3:1.
void BuildBackdrop(engine::Transform* parent) {
  GameObject* backdrop = engine::CreateGameObject("Backdrop", parent);
  backdrop->transform()->SetLocalPosition({0, 0, 5});
  struct Bubble {
    float x, y, d;
    int look;
  };
  constexpr Bubble kBubbles[] = {{-4.6f, 8.2f, 3.0f, 0},  {3.8f, 9.4f, 2.2f, 2},    {-5.8f, -8.4f, 3.4f, 3},
                                 {4.9f, -7.2f, 2.6f, 4},  {0.6f, -9.8f, 1.8f, 1},   {-12.0f, 4.0f, 4.0f, 1},
                                 {12.5f, -3.5f, 4.4f, 0}, {-15.5f, -6.0f, 3.0f, 4}, {15.0f, 7.0f, 3.2f, 3},
                                 {-9.0f, -9.5f, 2.4f, 2}, {9.5f, 9.0f, 2.0f, 1},    {-22.0f, 1.0f, 4.0f, 2},
                                 {22.0f, -1.0f, 4.0f, 4}};
  for (const Bubble& b : kBubbles) {
    Color32 c = kLooks[static_cast<size_t>(b.look)].ring;
    c.a = 60;
    auto* r = SpriteObject("Bubble", ui::Circle(200, {c, c, 0}), {b.x, b.y, 0}, backdrop->transform(), -30);
    r->transform()->SetLocalScale({b.d / 2, b.d / 2, 1});
  }
}

// Lays the buttons out in the safe area: in a tall view as the five on a die (two, one, two), in a
// wide one in a row; again when the screen changes.
class SelectCharacterLayout : public engine::Component {
 public:
  engine::Camera* _camera = nullptr;
  std::vector<engine::Transform*> _buttons;

  void Start() override { Layout(); }
  void LateUpdate() override {
    const engine::Rect safe = _camera ? SafeWorldRect(*_camera) : engine::Rect{};
    if (safe.x != last_.x || safe.y != last_.y || safe.width != last_.width || safe.height != last_.height) Layout();
  }

 private:
  void Layout() {
    if (!_camera) return;
    const engine::Rect safe = SafeWorldRect(*_camera);
    last_ = safe;
    const float cx = safe.x + safe.width / 2;
    const bool oneRow = safe.width / std::max(safe.height, 0.01f) >= kOneRowMinAspect;
    std::vector<Vec2> spots;
    float side;
    if (oneRow) {
      // Five across, a little below the middle, clear of the back arrow.
      const float n = static_cast<float>(_buttons.size());
      side = std::min(
          {kButtonSide * kMaxButtonScale, safe.width / (n + (n + 1) * kGapShare), (safe.height - kTopReserve) * 0.8f});
      const float step = side * (1 + kGapShare);
      // In the middle, unless the back arrow needs the room above.
      const float cy = std::min(safe.y + safe.height / 2, safe.y + safe.height - kTopReserve - side / 2);
      for (size_t i = 0; i < _buttons.size(); ++i)
        spots.push_back({cx + (static_cast<float>(i) - (n - 1) / 2) * step, cy});
    } else {
      // Two columns by three rows of room; the middle row holds one button between the columns.
      const float height = safe.height - kTopReserve;
      side = std::min({kButtonSide * kMaxButtonScale, safe.width / (2 + 4 * kGapShare), height / (3 + 4 * kGapShare)});
      const float dx = side * 0.62f;
      // Rows closer than a side apart: the middle button sits between the columns.
      const float dy = std::min(side, height / 2 - side / 2 - side * kGapShare);
      const float cy = safe.y + height / 2;
      const Vec2 die[] = {{cx - dx, cy + dy}, {cx + dx, cy + dy}, {cx, cy}, {cx - dx, cy - dy}, {cx + dx, cy - dy}};
      for (size_t i = 0; i < _buttons.size(); ++i) spots.push_back(die[std::min<size_t>(i, 4)]);
    }
    const float scale = side / kButtonSide;
    for (size_t i = 0; i < _buttons.size(); ++i) {
      _buttons[i]->SetLocalPosition({spots[i].x, spots[i].y, 0});
      _buttons[i]->SetLocalScale({scale, scale, 1});
    }
  }

  engine::Rect last_{};
};

engine::Transform* BuildCharacterButton(const CharacterLook& look, engine::Transform* parent) {
  GameObject* root = engine::CreateGameObject(content::NameOf(look.id), parent);
  root->AddComponent<engine::BoxCollider>()->size = {kButtonSide, kButtonSide, 1};
  root->AddComponent<engine::UIItem>();
  // The press look shrinks the badge; the pulse grows the whole button.
  GameObject* badge = engine::CreateGameObject("Badge", root->transform());
  badge->AddComponent<engine::UITweenItem>();
  SpriteObject("Disc", ui::Circle(kButtonPx, {look.fill, look.ring, 16}), {}, badge->transform(), 2);
  std::shared_ptr<engine::Sprite> sprite;
  if (auto manifest = content::LoadManifest(content::CharacterArtFolder(look.id));
      manifest && !manifest->preview.empty())
    sprite = content::LoadArtSprite(manifest->ImagePath(manifest->preview), manifest->pixelsPerUnit);
  if (sprite) {
    auto* face = SpriteObject("Character", sprite, {0, 0, -0.01f}, badge->transform(), 3);
    const Vec2 size = sprite->size();
    const float scale = kFaceShare * kButtonSide / std::max({size.x, size.y, 0.01f});
    face->transform()->SetLocalScale({scale, scale, 1});
  } else {
    engine::Log::Error("SelectCharacter: no picture of " + content::NameOf(look.id) + "; its button stays blank");
  }
  auto* button = root->AddComponent<SelectCharacterColoringButton>();
  button->_character = look.id;
  button->_appearVoice = content::CharacterNameVoice(look.id);
  button->_particleSystem =
      content::AddSparkle(root->transform(), SelectCharacterColoringButton::kParticlesLocalPosition, 6);
  // The scene's hint controller shows one of these at a time, the first button's first.
  root->AddComponent<Common::Tutorial::TapTutorialObject>()->_rotationSettings._autoRotation = false;
  return root->transform();
}

engine::UIItem* BuildBackButton(engine::Transform* parent, engine::Camera* camera) {
  GameObject* anchor = engine::CreateGameObject("BackAnchor", parent);
  auto* a = anchor->AddComponent<engine::CameraAnchor>();
  a->anchor = engine::AnchorSpot::UpperLeft;
  a->offset = kBackInset;
  a->SetCamera(camera);
  anchor->AddComponent<Common::SafeAreaAnchor>();
  auto* face = SpriteObject("BackButton", ui::Circle(kBackPx, {{255, 255, 255, 255}, {236, 140, 40, 255}, 12}), {},
                            anchor->transform(), 20);
  auto* arrow = SpriteObject("Arrow", ui::PlayArrow(130, {{236, 140, 40, 255}, kInk, 0}), {-0.1f, 0, -0.01f},
                             face->transform(), 21);
  arrow->flipX = true;
  GameObject* go = face->gameObject();
  go->AddComponent<engine::BoxCollider>()->size = {kBackPx / 100.0f, kBackPx / 100.0f, 1};
  auto* item = go->AddComponent<engine::UIItem>();
  go->AddComponent<engine::UITweenItem>();
  go->AddComponent<BackButton>();
  return item;
}

void BuildSelectCharacter() {
  GameObject* camObj = engine::CreateGameObject("Main Camera");
  camObj->SetTag("MainCamera");
  camObj->transform()->SetPosition({0, 0, kCameraZ});
  auto* cam = camObj->AddComponent<engine::Camera>();
  cam->orthographicSize = kCameraSize;
  cam->backgroundColor = kBackground.ToColor();
  cam->cullingMask = kSceneLayers;

  auto frame = BuildSceneFrame<SelectCharacterSceneController, BaseSceneUIController>(cam, cam);
  frame.context->installers.push_back(CommonPopupInstaller::Install);
  frame.context->installers.push_back(
      [](engine::di::Container& c) { TutorialInstaller::Install(c, TutorialControllerTemplate()); });
  engine::Transform* root = frame.root->transform();

  BuildBackdrop(root);
  GameObject* group = engine::CreateGameObject("Characters", root);
  auto* layout = group->AddComponent<SelectCharacterLayout>();
  layout->_camera = cam;
  // Reading order: the pulse runs through the buttons as they stand.
  for (const CharacterLook& look : kLooks) {
    engine::Transform* button = BuildCharacterButton(look, group->transform());
    layout->_buttons.push_back(button);
    frame.controller->_buttons.push_back(button);
  }

  engine::UIItem* back = BuildBackButton(root, cam);
  frame.context->installers.push_back([back](engine::di::Container& c) { BackButtonInstaller::Install(c, back); });
}
}  // namespace

void RegisterSelectCharacterScene() {
  engine::World::Get().RegisterScene(LevelName(LevelId::SelectCharacter), [] { BuildSelectCharacter(); });
}

}  // namespace game

/*
 * Builds the scene where a child colours pictures, with two cameras: the main one shows the
 * pictures and the living background, the UI one looks at a far-off region with the palette, back
 * button and bursts and draws over the first. BuildColoringScene makes the cameras, then the scene
 * frame, then the painting rig, since the palette buttons need the rig's brush and the columns
 * report their space to the frame's UI controller. The controllers get what they need as plain
 * fields, and services are queued as installers on the frame's context.
 */
#include "game/scenes/ColoringScene.h"

#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "app/device/SafeAreaAnchor.h"
#include "app/scenes/BaseSceneInstaller.h"
#include "app/scenes/LevelId.h"
#include "app/scenes/SceneCameras.h"
#include "app/scenes/SceneFrame.h"
#include "engine/core/World.h"
#include "engine/di/Context.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraAnchor.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/uikit/UIItem.h"
#include "engine/uikit/UITweenItem.h"
#include "game/ambient/AmbientAnimations.h"
#include "game/coloring/ColoringHubMissButton.h"
#include "game/coloring/ColoringSceneController.h"
#include "game/coloring/ColoringSceneUIController.h"
#include "game/coloring/ColoringSelectColorRadioGroup.h"
#include "game/coloring/SelectMagicColoringButton.h"
#include "game/painting/PaintCamera.h"
#include "game/painting/PaintingCameraController.h"
#include "game/painting/PaintingRig.h"
#include "game/painting/PaintingServicesInstaller.h"
#include "game/scenes/PlaceholderScenes.h"
#include "game/tutorial/SceneHints.h"
#include "game/tutorial/TutorialArt.h"
#include "game/tutorial/TutorialInstaller.h"
#include "game/tutorial/TutorialTemplates.h"
#include "ui/back/BackButtonController.h"
#include "ui/buttons/LevelChangerButton.h"
#include "ui/popups/CommonPopupInstaller.h"
#include "ui/shapes/ShapeSprites.h"

namespace game {
namespace {
using namespace GameMechanicsStorage::NewShapeColoring;
using engine::Color32;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// The 2048 x 1152 reference at 100 pixels per unit: a portrait view 20.48 units tall.
constexpr float kCameraSize = 10.24f;
constexpr float kCameraZ = -10.0f;
constexpr Color32 kBackground{255, 246, 226};
// Left out of both cameras' masks here and given to the painting rig, so what is on it does not
// show in the scene's own picture.
constexpr int kBrushLayer = 9;
// Everything that must not move with the zooming main camera: palette, back button, effects.
constexpr int kUiLayer = engine::layers::kUI;
constexpr float kUiCameraDepth = 1;
// The UI camera looks at a world region of its own, far from the pictures: the painting ray hits
// every layer, so a button standing where a part shows would swallow the stroke.
constexpr Vec3 kUiOrigin{1000, 0, 0};

constexpr Vec3 kCharacterPivot{0, -1.0f, 0};
constexpr Vec3 kItemPivot{0, -0.5f, 0};
constexpr Vec3 kHubPivot{0, 0, 0};
// Behind the hub's item buttons, so only a tap that misses them lands here.
constexpr float kMissButtonZ = 1;
// Wide enough for the whole view at the camera size set here: the view is 20.48 tall, so 40 covers
// any screen up to about 1.95 times as wide as it is high.
constexpr float kMissButtonSide = 40;

// Palette: a column of five at each side of the safe area; the camera fit keeps parts between them.
constexpr int kPaletteRows = 5;
// More than the ring's 1.96 and the touch box's 1.7, so neighbours in a column neither overlap nor
// take each other's taps.
constexpr float kPaletteStepY = 2.0f;
constexpr float kPaletteSelectShift = 0.5f;  // inward, towards the picture
constexpr int kButtonDiameterPx = 150;
constexpr int kActiveRingDiameterPx = 196;
constexpr float kRingRadius = kActiveRingDiameterPx / 200.0f;
// Column centres in from the safe edge: the ring's radius and a little room, in anchor hundredths.
constexpr float kPaletteInset = 123;
constexpr float kButtonColliderSide = 1.7f;
constexpr float kOutlinePx = 10;
constexpr Color32 kOutline{60, 50, 70, 255};

struct PaletteColour {
  const char* name;  // voice key
  Color32 colour;
};
// Eight bright colours that a small child tells apart.
constexpr std::array<PaletteColour, 8> kPalette{{
    {"v_Coloring.Color.Red", {235, 50, 50}},
    {"v_Coloring.Color.Orange", {255, 145, 30}},
    {"v_Coloring.Color.Yellow", {255, 222, 40}},
    {"v_Coloring.Color.Green", {70, 195, 70}},
    {"v_Coloring.Color.Blue", {40, 120, 235}},
    {"v_Coloring.Color.Purple", {150, 75, 210}},
    {"v_Coloring.Color.Pink", {255, 120, 195}},
    {"v_Coloring.Color.Brown", {140, 85, 45}},
}};
constexpr const char* kMagicColourName = "v_Coloring.Color.Magic";
constexpr std::array<Color32, 6> kMagicColours{
    {{255, 60, 60}, {255, 170, 30}, {250, 230, 40}, {60, 200, 90}, {50, 140, 255}, {190, 80, 230}}};
// Its own id: the radio group tells buttons apart by colour alone.
constexpr engine::Color kMagicId{1, 1, 1, 0.999f};

// Top-left corner of the safe area, over the left column's strip.
constexpr Vec2 kBackButtonInset{100, -100};
constexpr int kBackButtonDiameterPx = 130;

// The living background: behind every part, at the edges of the view at zoom 1.
constexpr float kBackgroundZ = 5;
constexpr int kBackgroundOrder = -100;
constexpr Vec3 kSunAt{3.3f, 6.7f, 0};
constexpr Vec3 kCloudAt{-3.6f, 6.5f, 0};
constexpr float kCloudDrift = 3.0f;  // local x the cloud drifts to, then starts again
constexpr Vec3 kSecondCloudAt{-0.2f, 5.2f, 0};
// Negative, so this cloud drifts left, from x -0.2 to -2.7, against the first one, which goes from
// -3.6 to -0.6.
constexpr float kSecondCloudDrift = -2.5f;
constexpr float kSecondCloudTime = 40;
constexpr Vec3 kFireAt{-2.6f, -6.6f, 0};
constexpr Vec3 kPondAt{2.7f, -6.3f, 0};
constexpr float kGlintStart = -1.1f;  // local x of the glint's home on the pond
// Twice the start's distance from the middle, so the glint runs from -1.1 to 1.1 across the pond.
constexpr float kGlintDistance = 2.2f;
constexpr float kGlintTime = 1.2f;
constexpr float kGlintDelay = 3.0f;

constexpr int kPartParticlesBurst = 40;
constexpr int kWinParticlesBurst = 120;

// Adds one picture as a child object. The layer is passed in and set each time because the cameras
// pick what they draw by layer: a palette picture left on another layer would be missing from the
// UI camera.
engine::SpriteRenderer* SpriteChild(const std::string& name, engine::Transform* parent,
                                    std::shared_ptr<engine::Sprite> sprite, Vec3 local, int order, int layer) {
  GameObject* go = engine::CreateGameObject(name, parent);
  go->SetLayer(layer);
  go->transform()->SetLocalPosition(local);
  auto* r = go->AddComponent<engine::SpriteRenderer>();
  r->sprite = std::move(sprite);
  r->sortingOrder = order;
  return r;
}

// Gives a square touch box one unit deep and the item that takes the tap. Callers run it before
// adding the button's own component, and the back button's UIItem is fetched from what this adds.
void MakeTouchable(GameObject* go, float side) {
  go->AddComponent<engine::BoxCollider>()->size = {side, side, 1};
  go->AddComponent<engine::UIItem>();
  go->AddComponent<engine::UITweenItem>();
}

// Holds `go` at `spot` of the UI camera's view, moved inside the safe area.
void AnchorToSafeArea(GameObject* go, engine::Camera* uiCamera, engine::AnchorSpot spot, Vec2 offset, bool offsetY) {
  auto* anchor = go->AddComponent<engine::CameraAnchor>();
  anchor->anchor = spot;
  anchor->offset = offset;
  anchor->SetCamera(uiCamera);
  auto* safe = go->AddComponent<Common::SafeAreaAnchor>();
  // The columns pass false, being centred on the height; the back button passes true, as it hangs
  // from the top edge.
  safe->_offsetY = offsetY;
}

// Makes an empty holder at mid-height of one side; the buttons are added to it later. It also
// tells the UI controller which box round the column must stay free of the picture.
GameObject* PaletteColumn(const char* name, engine::Transform* palette, engine::Camera* uiCamera, bool left,
                          ColoringSceneUIController* ui) {
  GameObject* go = engine::CreateGameObject(name, palette);
  go->SetLayer(kUiLayer);
  AnchorToSafeArea(go, uiCamera, left ? engine::AnchorSpot::MiddleLeft : engine::AnchorSpot::MiddleRight,
                   {left ? kPaletteInset : -kPaletteInset, 0}, false);
  // The column's buttons with their rings, the selected one shifted inward.
  const float half = (kPaletteRows - 1) * kPaletteStepY * 0.5f + kRingRadius;
  // The left column's box runs from -0.98 to 1.48 in x and from -4.98 to 4.98 in y, round the
  // column's centre. The wider side faces the picture, since the selected button moves 0.5 that
  // way; the right column is the mirror image.
  const float inward = kRingRadius + kPaletteSelectShift;
  ColoringKeepClear keep{name, go->transform(), {-kRingRadius, -half}, {inward, half}, ColoringKeepClear::Side::Left};
  if (!left) keep = {name, go->transform(), {-inward, -half}, {kRingRadius, half}, ColoringKeepClear::Side::Right};
  ui->_keepClear.push_back(keep);
  return go;
}

// Places a button by slot: 0 to 4 fill the left column from the top, 5 to 9 the right. Slot 0 is
// at y 4; slot 7 is row 2 on the right, at y (2 - 2) * 2 = 0. The caller still has to set the id,
// the name and the tutorial object.
template <typename T>
T* PaletteButton(engine::Transform* left, engine::Transform* right, int index, Color32 fill,
                 engine::SpriteRenderer* brush) {
  const bool isLeft = index < kPaletteRows;
  const int row = isLeft ? index : index - kPaletteRows;
  GameObject* go = engine::CreateGameObject("Colour" + std::to_string(index), isLeft ? left : right);
  go->SetLayer(kUiLayer);
  go->transform()->SetLocalPosition({0, ((kPaletteRows - 1) * 0.5f - row) * kPaletteStepY, 0});
  SpriteChild("Face", go->transform(), ui::Circle(kButtonDiameterPx, {fill, kOutline, kOutlinePx}), {}, 11, kUiLayer);
  // Drawn under the face and 46 pixels wider, so only a rim 23 pixels wide shows round it. It
  // stays off until the button is selected.
  engine::SpriteRenderer* ring = SpriteChild(
      "Selected", go->transform(), ui::Circle(kActiveRingDiameterPx, {{255, 255, 255, 255}, kOutline, kOutlinePx}),
      {0, 0, 0.01f}, 10, kUiLayer);
  ring->gameObject()->SetActive(false);
  MakeTouchable(go, kButtonColliderSide);
  auto* button = go->AddComponent<T>();
  button->_brushSprite = brush;
  button->_activeStateObject = ring->gameObject();
  button->_selectOffset = {isLeft ? kPaletteSelectShift : -kPaletteSelectShift, 0, 0};
  return button;
}

// A burst on the UI layer, so the main camera's zoom does not change its size, with an order above
// the buttons' 10 to 12. All particles leave at once, turn from gold towards pink and fade out
// within 1.1 seconds. The cap equals the count, so one burst just fits.
engine::ParticleSystem* Burst(const std::string& name, engine::Transform* parent, Vec3 local, int count, float radius) {
  GameObject* go = engine::CreateGameObject(name, parent);
  go->SetLayer(kUiLayer);
  go->transform()->SetLocalPosition(local);
  auto* p = go->AddComponent<engine::ParticleSystem>();
  p->sortingOrder = 30;
  p->sprite = ui::Circle(32, {{255, 255, 255, 255}, {0, 0, 0, 0}, 0});
  p->settings.duration = 0.5f;
  p->settings.bursts = {{0, count}};
  p->settings.lifetime = {0.6f, 1.1f};
  p->settings.speed = {2.5f, 6.0f};
  p->settings.size = {0.18f, 0.4f};
  p->settings.radius = radius;
  p->settings.gravity = {0, -6, 0};
  p->settings.startColor = engine::Color(1, 0.85f, 0.3f, 1);
  p->settings.colorOverLifetime = {{0, engine::Color(1, 1, 1, 1)}, {1, engine::Color(1, 0.5f, 0.8f, 0)}};
  p->settings.maxParticles = count;
  return p;
}

// Orders count up from -100, so even the highest used here, -96, stays behind anything at 0 or
// above. The default layer makes it zoom with the pictures.
engine::SpriteRenderer* BackgroundPicture(const char* name, engine::Transform* parent,
                                          std::shared_ptr<engine::Sprite> sprite, Vec3 local, int order) {
  return SpriteChild(name, parent, std::move(sprite), local, kBackgroundOrder + order, engine::layers::kDefault);
}

void BuildAmbientBackground() {
  GameObject* root = engine::CreateGameObject("Background");
  root->transform()->SetPosition({0, 0, kBackgroundZ});

  GameObject* sun = engine::CreateGameObject("Sun", root->transform());
  sun->transform()->SetLocalPosition(kSunAt);
  engine::SpriteRenderer* rays = BackgroundPicture("Rays", sun->transform(), art::SunRaysSprite(), {}, 0);
  BackgroundPicture("Disc", sun->transform(), art::SunDiscSprite(), {}, 1);
  sun->AddComponent<SunAnimation>()->_rays = rays->transform();

  const std::shared_ptr<engine::Sprite> cloudPicture = art::CloudSprite();
  // The holder stays at its home and the picture moves inside it, so the drift is measured from 0
  // wherever the cloud stands. Both clouds share one sprite.
  auto cloud = [&](const char* name, Vec3 at, float drift, float time) {
    GameObject* sky = engine::CreateGameObject(name, root->transform());
    sky->transform()->SetLocalPosition(at);
    engine::SpriteRenderer* c = BackgroundPicture("Cloud", sky->transform(), cloudPicture, {}, 2);
    auto* move = sky->AddComponent<SkyMoveAnimation>();
    move->_cloud = c->transform();
    move->_offset = drift;
    move->_movetime = time;
  };
  cloud("Sky", kCloudAt, kCloudDrift, 30);
  cloud("Sky2", kSecondCloudAt, kSecondCloudDrift, kSecondCloudTime);

  GameObject* fire = engine::CreateGameObject("Fire", root->transform());
  fire->transform()->SetLocalPosition(kFireAt);
  BackgroundPicture("Logs", fire->transform(), art::LogsSprite(), {}, 4);
  engine::SpriteRenderer* flame = BackgroundPicture("Flame", fire->transform(), art::FlameSprite(), {0, 0.1f, 0}, 3);
  fire->AddComponent<FireAnimation>()->_scaledObject = flame->transform();

  GameObject* pond = engine::CreateGameObject("Pond", root->transform());
  pond->transform()->SetLocalPosition(kPondAt);
  BackgroundPicture("Water", pond->transform(), art::PondSprite(), {}, 1);
  // The glint's start is put on this holder, so the object that moves begins at local 0.
  GameObject* home = engine::CreateGameObject("GlintHome", pond->transform());
  home->transform()->SetLocalPosition({kGlintStart, 0.05f, 0});
  engine::SpriteRenderer* glint = BackgroundPicture("Glint", home->transform(), art::GlintSprite(), {}, 2);
  glint->transform()->SetLocalScale({0.8f, 0.8f, 1});
  auto* glare = pond->AddComponent<Glare>();
  glare->_glares = glint->transform();
  glare->_moveDistance = kGlintDistance;
  glare->_moveTime = kGlintTime;
  glare->_delay = kGlintDelay;
}

void BuildColoringScene() {
  GameObject* camObj = engine::CreateGameObject("Main Camera");
  camObj->SetTag("MainCamera");
  camObj->transform()->SetPosition({0, 0, kCameraZ});
  auto* cam = camObj->AddComponent<engine::Camera>();
  cam->orthographicSize = kCameraSize;
  cam->backgroundColor = kBackground.ToColor();
  // Everything but the listed layers is drawn, so a new layer shows in this camera unless it is
  // added here.
  cam->cullingMask = ~((1u << kBrushLayer) | (1u << kLoadscreenLayer) | (1u << kUiLayer) | kOverlayLayers |
                       (1u << engine::layers::kTutorial));

  GameObject* uiCamObj = engine::CreateGameObject("UI Camera");
  uiCamObj->transform()->SetPosition({kUiOrigin.x, kUiOrigin.y, kCameraZ});
  auto* uiCam = uiCamObj->AddComponent<engine::Camera>();
  uiCam->orthographicSize = kCameraSize;
  uiCam->depth = kUiCameraDepth;
  // The main camera's picture has to stay under the UI; clearing here would wipe it out.
  uiCam->clearColorBuffer = false;
  uiCam->cullingMask = 1u << kUiLayer;

  // Must come before everything that fills in controller, ui or context, which are parts of the
  // frame.
  auto frame = BuildSceneFrame<ColoringSceneController, ColoringSceneUIController>(cam, uiCam);
  auto* controller = frame.controller;
  auto* ui = frame.ui;
  auto* context = frame.context;
  context->installers.push_back(CommonPopupInstaller::Install);
  context->installers.push_back(
      [](engine::di::Container& c) { TutorialInstaller::Install(c, ColoringTutorialControllerTemplate()); });
  // The hand traces the part being coloured; the scene's root sits at the origin, so the hand is
  // kept upright by hand rather than turned over for the lower half.
  auto* hint = frame.root->AddComponent<Common::Tutorial::ColoringTutorial>();
  hint->_rotationSettings._autoRotation = false;
  BuildAmbientBackground();

  // Built before the palette, as every colour button is given this rig's brush sprite.
  PaintingCameraController* paintingController = BuildPaintingRig(kCameraZ, kBrushLayer);
  engine::SpriteRenderer* brushSprite = paintingController->_brushSprite;
  context->installers.push_back(PaintingServicesInstaller::Install);

  auto pivot = [](const char* name, Vec3 at) {
    GameObject* go = engine::CreateGameObject(name);
    go->transform()->SetPosition(at);
    return go->transform();
  };
  controller->_characterPivot = pivot("CharacterPivot", kCharacterPivot);
  controller->_itemPivot = pivot("ItemPivot", kItemPivot);
  controller->_hubPivot = pivot("HubPivot", kHubPivot);
  controller->_paintingCamera = paintingController;
  controller->_sceneUiController = ui;

  // Stands 1 unit behind the hub's plane. Its box is 1 deep, so it fills z 0.5 to 1.5, and an item
  // button at z 0 meets the tap first. It starts switched off and the controller is given the
  // object, so until it is switched on it takes no taps.
  GameObject* miss = engine::CreateGameObject("HubMissButton", controller->_hubPivot);
  miss->transform()->SetLocalPosition({0, 0, kMissButtonZ});
  MakeTouchable(miss, kMissButtonSide);
  miss->AddComponent<ColoringHubMissButton>()->_touchSound = false;
  miss->SetActive(false);
  controller->_hubWrongTapButton = miss;

  GameObject* uiRoot = engine::CreateGameObject("UI");
  uiRoot->SetLayer(kUiLayer);
  uiRoot->transform()->SetPosition(kUiOrigin);

  GameObject* paletteObj = engine::CreateGameObject("Palette", uiRoot->transform());
  paletteObj->SetLayer(kUiLayer);
  auto* palette = paletteObj->AddComponent<ColoringSelectColorRadioGroup>();
  engine::Transform* leftColumn = PaletteColumn("PaletteLeft", paletteObj->transform(), uiCam, true, ui)->transform();
  engine::Transform* rightColumn =
      PaletteColumn("PaletteRight", paletteObj->transform(), uiCam, false, ui)->transform();
  for (size_t i = 0; i < kPalette.size(); ++i) {
    // Left column top to bottom, then the right one; the magic colour closes the left column.
    const int slot = i < 4 ? static_cast<int>(i) : static_cast<int>(i) + 1;
    // Slots run 0 to 3, then 5 to 8: blue, the fifth colour, takes slot 5 at the top right, and
    // brown takes 8. Slot 4 is kept for the magic button and slot 9 stays empty.
    auto* button =
        PaletteButton<ColoringSelectColorButton>(leftColumn, rightColumn, slot, kPalette[i].colour, brushSprite);
    button->_id = kPalette[i].colour.ToColor();
    button->_name = kPalette[i].name;
    button->_tutorialObject = button->gameObject()->AddComponent<Common::Tutorial::TapTutorialObject>();
    palette->_buttons.emplace_back(button);
  }
  auto* magic = PaletteButton<SelectMagicColoringButton>(leftColumn, rightColumn, 4, {255, 255, 255, 255}, brushSprite);
  // Six sparks on a circle of radius 0.42, 60 degrees apart; spark 1 sits at (0.21, 0.36). At 0.4
  // across they barely clear each other and reach 0.62 from the middle, inside the face's 0.75.
  for (size_t i = 0; i < kMagicColours.size(); ++i) {
    const float a = static_cast<float>(i) / kMagicColours.size() * 6.2831853f;
    SpriteChild("Spark", magic->transform(), ui::Circle(40, {kMagicColours[i], {0, 0, 0, 0}, 0}),
                {0.42f * std::cos(a), 0.42f * std::sin(a), -0.01f}, 12, kUiLayer);
    magic->_colors.push_back(kMagicColours[i].ToColor());
  }
  magic->_id = kMagicId;
  magic->_name = kMagicColourName;
  magic->_tutorialObject = magic->gameObject()->AddComponent<Common::Tutorial::TapTutorialObject>();
  palette->_buttons.emplace_back(magic);
  // Must equal the _id of one of the buttons, here the red one's, since buttons are told apart by
  // colour.
  palette->_featuredObject = kPalette[0].colour.ToColor();
  controller->_colorsGroup = palette;

  GameObject* back = engine::CreateGameObject("BackButton", uiRoot->transform());
  back->SetLayer(kUiLayer);
  // The offset puts the centre 1 unit in and 1 unit down from the safe corner. On a screen with no
  // insets that is y 9.24, so the touch box ends at 8.39, well above the left column's top at
  // 4.98.
  AnchorToSafeArea(back, uiCam, engine::AnchorSpot::UpperLeft, kBackButtonInset, true);
  const float backHalf = kButtonColliderSide * 0.5f;
  ui->_keepClear.push_back(
      {"BackButton", back->transform(), {-backHalf, -backHalf}, {backHalf, backHalf}, ColoringKeepClear::Side::Left});
  SpriteChild("Face", back->transform(),
              ui::Circle(kBackButtonDiameterPx, {{255, 255, 255, 255}, kOutline, kOutlinePx}), {}, 11, kUiLayer);
  engine::SpriteRenderer* arrow =
      SpriteChild("Arrow", back->transform(), ui::PlayArrow(70, {{230, 90, 150, 255}, kOutline, 0}),
                  {-0.05f, 0, -0.01f}, 12, kUiLayer);
  arrow->flipX = true;
  MakeTouchable(back, kButtonColliderSide);
  back->AddComponent<BackButton>();
  // The back key presses the same button.
  engine::UIItem* backItem = back->GetComponent<engine::UIItem>();
  // Holds the UIItem that MakeTouchable added above, so that call has to come first.
  context->installers.push_back([backItem](engine::di::Container& c) { BackButtonInstaller::Install(c, backItem); });

  // Both bursts stand 1 unit nearer the camera than the buttons. The win burst has three times the
  // particles, 120 against 40, and starts higher up from a wider area.
  controller->_completePartParticles =
      Burst("CompletePartParticles", uiRoot->transform(), {0, 0, -1}, kPartParticlesBurst, 1.5f);
  controller->_winEffect = Burst("WinEffect", uiRoot->transform(), {0, 3, -1}, kWinParticlesBurst, 4);
}
}  // namespace

void RegisterColoringScene() {
  engine::World::Get().RegisterScene(LevelName(LevelId::Coloring), [] { BuildColoringScene(); });
}

}  // namespace game

/*
 * Builds the bubble game's scene in code: camera, plates, bubble, toggles and the items of every
 * preset. BuildBubbleDragAndDrop picks a view size and layout from the screen's shape, then joins
 * the pieces by plain pointers, ending with the scene controller that gets the presets and
 * targets. Items and outlines are prefabs whose builders call the same functions that made the
 * first copy, so each copy carries its own template. A piece's id links an item to its plate, and
 * all pictures are found through one manifest kept for the run.
 */
#include "game/scenes/BubbleDragAndDropScene.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/scenes/AbstractSceneController.h"
#include "app/scenes/AbstractSceneUiController.h"
#include "app/scenes/SceneFrame.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/core/RunContext.h"
#include "engine/core/World.h"
#include "engine/di/Context.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/uikit/UIDragItem.h"
#include "engine/uikit/UIItem.h"
#include "engine/uikit/UIToggle.h"
#include "engine/uikit/UITweenItem.h"
#include "game/content/ManifestPicture.h"
#include "game/mechanics/bubble/BubbleController.h"
#include "game/mechanics/bubble/DranAndDropFromBubbleWrongDragExecutor.h"
#include "game/mechanics/bubble/example/BubbleDragAndDropGameController.h"
#include "game/mechanics/bubble/example/BubbleDragAndDropSamples.h"
#include "game/mechanics/bubble/example/BubbleDragAndDropSceneController.h"
#include "game/mechanics/bubble/example/BubbleDragAndDropSettings.h"
#include "game/mechanics/bubble/example/DragAndDropPreset.h"
#include "ui/back/BackButtonController.h"
#include "ui/shapes/ShapeSprites.h"

namespace game {
namespace {
using namespace GameMechanicsStorage::DragAndDropFromBubble;
using namespace GameMechanicsStorage::DragAndDropFromBubble::Example;
using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vec3;

constexpr const char* kArtFolder = "Art/Demo/Bubble";
constexpr const char* kTemplatePrefix = "BubbleDragAndDrop/";
constexpr Color kBackground{0.99f, 0.95f, 0.84f, 1};
// Far enough back that the success particles, 20 units nearer than their target, are still ahead.
constexpr float kCameraZ = -50;
// Nearer than the plates, so a drop's cast starts in front of them.
constexpr float kBubbleZ = -1;

// The box every layout must show whole, in world units, by screen shape.
constexpr float kPortraitWidth = 9.6f, kPortraitHeight = 16.0f;
constexpr float kLandscapeWidth = 17.0f, kLandscapeHeight = 9.6f;
// Portrait heights as parts of the half height: plates above the middle, the bubble below it.
constexpr float kPortraitPlatesAt = 0.3f;
constexpr float kPortraitBubbleAt = 0.45f;
constexpr float kPortraitButtonsBelowTop = 1.25f;

constexpr float kItemTouchSize = 2.8f;
constexpr float kTargetSize = 2.8f;
constexpr float kColliderDepth = 0.5f;
constexpr float kPreviewScale = 0.55f;
constexpr float kPlateScale = 0.95f;
constexpr float kButtonSize = 1.24f;
constexpr float kButtonSpacing = 1.45f;
// Where the item sits from the finger while dragged: a little above it, so the child sees it.
constexpr Vec3 kFingerOffset{0, 0.6f, 0};
constexpr Vec3 kLampOffset{0.42f, 0.42f, 0};

// Sorting orders, back to front.
constexpr int kPlateOrder = 0;
constexpr int kOutlineOrder = 1;
constexpr int kIndicatorOrder = 2;
// Items and previews draw under the bubble's picture and an item's sparkles over it, so the order
// of these three numbers must hold for a piece to look as if it were inside.
constexpr int kItemOrder = 5;
constexpr int kBubbleOrder = 6;
constexpr int kDecorOrder = 7;
constexpr int kButtonOrder = 10;
constexpr int kFxOrder = 20;

struct Piece {
  int id;
  const char* name;
  Color plate;  // the plate's tint, the item's colour made pale, so a child matches them without outlines
  Vec3 decor[3];
};
// Must outlive the scene: the templates below keep references to these entries, not copies. The
// order also pairs each piece with a place in Layout::targets, so the star gets the leftmost plate
// and the ball the rightmost, and both lists must stay the same length.
const Piece kPieces[] = {
    {1, "Star", {1.0f, 0.93f, 0.62f, 1}, {{-1.2f, 1.0f, 0}, {1.25f, 0.8f, 0}, {1.1f, -1.1f, 0}}},
    {2, "Heart", {1.0f, 0.78f, 0.8f, 1}, {{-1.25f, 0.9f, 0}, {1.2f, 1.0f, 0}, {-1.1f, -1.1f, 0}}},
    {3, "Ball", {0.74f, 0.87f, 1.0f, 1}, {{-1.2f, -1.0f, 0}, {1.2f, 1.0f, 0}, {1.25f, -0.9f, 0}}},
};

// Which helpers an item is built with. Each value has its own sample class in BuildItem, and its
// number goes into the template's name.
enum class Kind { PreviewAndOutline, Outline, Preview, Plain };

// The game's pictures, read once a run: the item templates are built again for every new item.
struct BubbleArt {
  // Tells a load that failed from one not yet tried, as manifest is empty in both cases.
  bool loaded = false;
  std::optional<content::Manifest> manifest;
};

// Finds a picture by its manifest name. The manifest is read on the first call and kept with the
// run context, while the sprite is asked for on each call. An unknown name is logged; without a
// manifest the result is null with no message from here.
std::shared_ptr<engine::Sprite> ArtSprite(const std::string& name) {
  BubbleArt& art = engine::RunContext::Current().get<BubbleArt>();
  if (!art.loaded) {
    // Set before the load, so a failed read is not tried again for each later picture.
    art.loaded = true;
    art.manifest = content::LoadManifest(kArtFolder);
  }
  const std::optional<content::Manifest>& manifest = art.manifest;
  if (!manifest) return nullptr;
  for (const content::ManifestSprite& s : manifest->sprites)
    if (s.name == name) return content::LoadArtSprite(manifest->ImagePath(s.image), manifest->pixelsPerUnit);
  engine::Log::Error(std::string("BubbleDragAndDrop: no picture '") + name + "' in " + kArtFolder);
  return nullptr;
}

engine::SpriteRenderer* AddSprite(const std::string& name, Transform* parent, const std::string& art, int order,
                                  Vec3 local = Vec3::Zero()) {
  return content::AddSprite(name, parent, ArtSprite(art), local, order);
}

// A puff whose particles all leave at time 0 and live 0.4 to 0.8 seconds. They keep full alpha for
// 70% of their life and then fade, so the longest-lived starts to fade at 0.56 seconds. The circle
// is white so that the start colour alone gives the tint.
engine::ParticleSystem* AddBurst(const std::string& name, Transform* parent, Color colour, int count) {
  GameObject* go = engine::CreateGameObject(name, parent);
  auto* ps = go->AddComponent<engine::ParticleSystem>();
  ps->sortingOrder = kFxOrder;
  ps->sprite = ui::Circle(32, {{255, 255, 255, 255}, {255, 255, 255, 255}, 0});
  engine::ParticleSettings& s = ps->settings;
  s.duration = 0.6f;
  s.bursts = {{0, count}};
  s.lifetime = {0.4f, 0.8f};
  s.speed = {2.0f, 4.5f};
  s.size = {0.18f, 0.36f};
  s.startColor = colour;
  s.gravity = {0, -4, 0};
  s.colorOverLifetime = {{0, Color(1, 1, 1, 1)}, {0.7f, Color(1, 1, 1, 1)}, {1, Color(1, 1, 1, 0)}};
  s.sizeOverLifetime = {{0, 0.6f}, {0.2f, 1}, {1, 0.3f}};
  return ps;
}

// The outline a target shows: the item's pale shape with an arrow above that marks the target in play.
GameObject* BuildOutline(const Piece& piece, Transform* parent);

// The template makes its outline through BuildOutline, which in turn hangs a new template on what
// it builds. This does not run on for ever, as the builder is called only when a copy is made.
engine::Prefab OutlineTemplate(const Piece& piece) {
  return {std::string(kTemplatePrefix) + piece.name + "Outline",
          [&piece](Transform* parent) { return BuildOutline(piece, parent); }};
}

GameObject* BuildOutline(const Piece& piece, Transform* parent) {
  GameObject* go = engine::CreateGameObject(std::string(piece.name) + "Outline", parent);
  auto* outline = go->AddComponent<BubbleDragAndDropSimpleOutline>();
  outline->Template = OutlineTemplate(piece);
  AddSprite("Shape", go->transform(), std::string(piece.name) + "Outline", kOutlineOrder);
  engine::SpriteRenderer* arrow = AddSprite("Indicator", go->transform(), "Arrow", kIndicatorOrder, {0, 1.85f, 0});
  arrow->gameObject()->SetActive(false);
  outline->_indicator = arrow->transform();
  return go;
}

template <typename T>
T* AddItemComponent(GameObject* go, int id) {
  T* item = go->AddComponent<T>();
  item->id = id;
  return item;
}

struct ItemSetup {
  Kind kind;
  bool returnToBubble;
  bool hideBubble;
};

GameObject* BuildItem(const Piece& piece, ItemSetup setup, Transform* parent);

// The name spells out the whole setup, so templates that differ don't share one: the star of kind
// Outline with both flags is BubbleDragAndDrop/Star-1-return-hide. The setup is captured by value
// because it is a local of the caller, while the piece is a reference into kPieces.
engine::Prefab ItemTemplate(const Piece& piece, ItemSetup setup) {
  return {std::string(kTemplatePrefix) + piece.name + "-" + std::to_string(static_cast<int>(setup.kind)) +
              (setup.returnToBubble ? "-return" : "") + (setup.hideBubble ? "-hide" : ""),
          [&piece, setup](Transform* parent) { return BuildItem(piece, setup, parent); }};
}

// Builds one item whole: touch box and drag components on the root, the helpers its kind calls
// for, then the item class that ties them together. Used for the first copies under the presets
// and again by each item's template.
GameObject* BuildItem(const Piece& piece, ItemSetup setup, Transform* parent) {
  GameObject* go = engine::CreateGameObject(piece.name, parent);
  go->AddComponent<engine::BoxCollider>()->size = {kItemTouchSize, kItemTouchSize, kColliderDepth};
  go->AddComponent<engine::UIItem>();
  go->AddComponent<engine::UIDragItem>();
  BubbleDragAndDropBaseItem* item = nullptr;
  Transform* preview = nullptr;
  BubbleDragAndDropBaseOutline* outline = nullptr;
  const bool hasPreview = setup.kind == Kind::PreviewAndOutline || setup.kind == Kind::Preview;
  const bool hasOutline = setup.kind == Kind::PreviewAndOutline || setup.kind == Kind::Outline;
  if (hasPreview) {
    // The bubble sets the preview's own scale; the small picture is its child.
    preview = engine::CreateGameObject("Preview", go->transform())->transform();
    AddSprite("Picture", preview, piece.name, kItemOrder)
        ->transform()
        ->SetLocalScale({kPreviewScale, kPreviewScale, 1});
  }
  if (hasOutline) outline = BuildOutline(piece, go->transform())->GetComponent<BubbleDragAndDropBaseOutline>();
  // Each kind has a class of its own, and the fields set differ with it. A new Kind needs a case
  // here, as item is used right after the switch and would still be null.
  switch (setup.kind) {
    case Kind::PreviewAndOutline: {
      auto* i = AddItemComponent<BubbleDragAndDropItemSample>(go, piece.id);
      i->_preview = preview;
      i->_outline = outline;
      item = i;
      break;
    }
    case Kind::Outline: {
      auto* i = AddItemComponent<BubbleDragAndDropItemSample2>(go, piece.id);
      i->_outline = outline;
      item = i;
      break;
    }
    case Kind::Preview: {
      auto* i = AddItemComponent<BubbleDragAndDropItemSample3>(go, piece.id);
      i->_preview = preview;
      item = i;
      break;
    }
    case Kind::Plain: item = AddItemComponent<BubbleDragAndDropItemSample4>(go, piece.id); break;
  }
  item->Template = ItemTemplate(piece, setup);
  item->_item = AddSprite("Picture", go->transform(), piece.name, kItemOrder)->transform();
  for (Vec3 at : piece.decor) {
    engine::SpriteRenderer* sparkle = AddSprite("Decor", go->transform(), "Sparkle", kDecorOrder, at);
    // Transparent at first: the item gets the renderers through _decor, and nothing shows until
    // their alpha is raised.
    sparkle->color.a = 0;
    item->_decor.push_back(sparkle);
  }
  item->_fingerOffset = kFingerOffset;
  item->_returnToBubble = setup.returnToBubble;
  item->_hideBubbleAtDrag = setup.hideBubble;
  return go;
}

// Every choice of the four switches a preset answers to, each with the three pieces.
std::vector<DragAndDropPreset*> BuildPresets() {
  GameObject* holder = engine::CreateGameObject("Presets");
  holder->SetActive(false);  // templates only: nothing under it wakes
  std::vector<DragAndDropPreset*> presets;
  // The defaults' preset first, as the switches start with it.
  for (int bits = 0; bits < 16; ++bits) {
    // Each of the four bits is one switch; a set bit turns preview, outline or hiding off but
    // turns returning on. Bits 0 gives preview, outline and hide without return. Bits 5, binary
    // 0101, gives outline, return and hide without preview, so the kind is Outline.
    const bool preview = !(bits & 1), outline = !(bits & 2), returnToBubble = (bits & 4) != 0, hide = !(bits & 8);
    GameObject* go = engine::CreateGameObject("Preset", holder->transform());
    auto* preset = go->AddComponent<DragAndDropPreset>();
    preset->Preview = preview;
    preset->Outline = outline;
    preset->ReturnToBubble = returnToBubble;
    preset->HideBubble = hide;
    const Kind kind = preview && outline ? Kind::PreviewAndOutline
                      : outline          ? Kind::Outline
                      : preview          ? Kind::Preview
                                         : Kind::Plain;
    for (const Piece& piece : kPieces) BuildItem(piece, {kind, returnToBubble, hide}, go->transform());
    preset->FindChildElements();
    presets.push_back(preset);
  }
  return presets;
}

// Builds the plate a piece is dropped onto. It takes the piece's id, the same number its item
// carries, and a box as large as the item's touch box. The plate picture is scaled and tinted on a
// child object, so the collider on the root keeps its size.
BubbleDragAndDropTarget* BuildTarget(const Piece& piece, Vec3 at) {
  GameObject* go = engine::CreateGameObject(std::string(piece.name) + "Target");
  go->transform()->SetPosition(at);
  auto* collider = go->AddComponent<engine::BoxCollider>();
  collider->size = {kTargetSize, kTargetSize, kColliderDepth};
  auto* target = go->AddComponent<BubbleDragAndDropTargetSample>();
  target->_id = piece.id;
  target->_collider = collider;
  engine::SpriteRenderer* plate = AddSprite("Plate", go->transform(), "Plate", kPlateOrder);
  plate->color = piece.plate;
  plate->transform()->SetLocalScale({kPlateScale, kPlateScale, 1});
  target->_outlineWP = engine::CreateGameObject("OutlineWP", go->transform())->transform();
  target->_rightPlaceFX = AddBurst("RightPlaceFX", go->transform(), {1.0f, 0.9f, 0.35f, 1}, 24);
  return target;
}

// A square button with a face, an icon and two lamps. Both lamps stand at one spot with one
// sorting order, so the toggle has to show just one of them at a time.
engine::UIToggle* BuildToggle(const std::string& name, const std::string& icon, Vec3 at) {
  GameObject* go = engine::CreateGameObject(name);
  go->transform()->SetPosition(at);
  go->AddComponent<engine::BoxCollider>()->size = {kButtonSize, kButtonSize, kColliderDepth};
  go->AddComponent<engine::UIItem>();
  go->AddComponent<engine::UITweenItem>();
  AddSprite("Button", go->transform(), "Button", kButtonOrder);
  AddSprite("Icon", go->transform(), icon, kButtonOrder + 1);
  auto* toggle = go->AddComponent<engine::UIToggle>();
  toggle->onMark = AddSprite("On", go->transform(), "LampOn", kButtonOrder + 2, kLampOffset)->gameObject();
  toggle->offMark = AddSprite("Off", go->transform(), "LampOff", kButtonOrder + 2, kLampOffset)->gameObject();
  return toggle;
}

void BuildReplayButton(Vec3 at) {
  GameObject* go = engine::CreateGameObject("Replay");
  go->transform()->SetPosition(at);
  go->AddComponent<engine::BoxCollider>()->size = {kButtonSize, kButtonSize, kColliderDepth};
  auto* item = go->AddComponent<engine::UIItem>();
  go->AddComponent<engine::UITweenItem>();
  AddSprite("Button", go->transform(), "Button", kButtonOrder);
  AddSprite("Icon", go->transform(), "IconReplay", kButtonOrder + 1);
  // The settings panel hands its toggles to the switches as this scene goes, so the new one uses them.
  item->OnClick.Add([] { engine::World::Get().LoadScene(kBubbleDragAndDropScene); });
}

struct Layout {
  Vec3 bubble;
  Vec3 targets[3];
  Vec3 buttonsCentre;
};

// Landscape: the bubble left of the plates, the buttons below. Portrait: the buttons at the top,
// the plates under them and the bubble low, spread over however tall the screen is.
Layout ChooseLayout(float halfHeight, bool landscape) {
  if (landscape) return {{-5.2f, 0.7f, kBubbleZ}, {{0.2f, 0.7f, 0}, {3.4f, 0.7f, 0}, {6.6f, 0.7f, 0}}, {0, -3.75f, 0}};
  // On a 9 by 16 screen halfHeight is about 8.53, which puts the plates at 2.56, the bubble at
  // -3.84 and the buttons at 7.28.
  const float plates = halfHeight * kPortraitPlatesAt, bubble = -halfHeight * kPortraitBubbleAt;
  return {{0, bubble, kBubbleZ},
          {{-3.1f, plates, 0}, {0, plates, 0}, {3.1f, plates, 0}},
          {0, halfHeight - kPortraitButtonsBelowTop, 0}};
}

// Adds nothing of its own: BuildSceneFrame wants a controller type, while the game is run by the
// controllers on the Game object below.
class BubbleDragAndDropSceneFrame : public AbstractSceneController {};

void BuildBubbleDragAndDrop() {
  // At least 1 by 1, so a screen that reports no size gives an aspect of 1 instead of a division
  // by zero.
  const float aspect = static_cast<float>(std::max(1, engine::Screen::width())) /
                       static_cast<float>(std::max(1, engine::Screen::height()));
  // The camera size is half the view's height, so a needed width becomes a height by dividing by
  // the aspect, and the larger need wins. Landscape 4 by 3: 8.5 / 1.333 = 6.375 beats 4.8.
  // Portrait 3 by 4: 4.8 / 0.75 = 6.4 loses to 8.
  const bool landscape = aspect >= 1;
  const float halfHeight = landscape ? std::max(kLandscapeHeight / 2, kLandscapeWidth / 2 / aspect)
                                     : std::max(kPortraitHeight / 2, kPortraitWidth / 2 / aspect);
  const Layout layout = ChooseLayout(halfHeight, landscape);
  GameObject* camObj = engine::CreateGameObject("Main Camera");
  camObj->SetTag("MainCamera");
  camObj->transform()->SetPosition({0, 0, kCameraZ});
  auto* cam = camObj->AddComponent<engine::Camera>();
  cam->backgroundColor = kBackground;
  cam->cullingMask = (1u << engine::layers::kDefault) | (1u << engine::layers::kUI);
  cam->orthographicSize = halfHeight;

  auto frame = BuildSceneFrame<BubbleDragAndDropSceneFrame, BaseSceneUIController>(cam, cam);
  auto* executor = engine::CreateGameObject("WrongDragExecutor", frame.root->transform())
                       ->AddComponent<DranAndDropFromBubbleWrongDragExecutor>();
  executor->_wrongParticles = {std::string(kTemplatePrefix) + "WrongParticles", [](Transform* parent) {
                                 return AddBurst("WrongParticles", parent, {0.75f, 0.78f, 0.85f, 1}, 14)->gameObject();
                               }};
  frame.context->installers.push_back(
      [executor](engine::di::Container& c) { DranAndDropFromBubbleWrongDragExecutorInstaller::Install(c, executor); });
  // No back button: the back key only closes a popup here.
  frame.context->installers.push_back([](engine::di::Container& c) { BackButtonInstaller::Install(c, nullptr); });

  GameObject* bubbleObject = engine::CreateGameObject("BubbleController");
  bubbleObject->transform()->SetPosition(layout.bubble);
  auto* bubble = bubbleObject->AddComponent<BubbleController>();
  bubble->_bubble = AddSprite("Bubble", bubbleObject->transform(), "Bubble", kBubbleOrder)->transform();
  // Under the bubble's picture, so a preview pops and hides with the bubble.
  bubble->_previewWP = engine::CreateGameObject("PreviewWP", bubble->_bubble)->transform();

  std::vector<BubbleDragAndDropTarget*> targets;
  for (size_t i = 0; i < std::size(kPieces); ++i) targets.push_back(BuildTarget(kPieces[i], layout.targets[i]));

  GameObject* panel = engine::CreateGameObject("Settings");
  auto* settings = panel->AddComponent<BubbleDragAndDropSettings>();
  // The order here is that of toggles[0] to toggles[4] below; change both together. Cutting the
  // first four letters gives the object's name, so IconPreview becomes PreviewToggle.
  const char* icons[] = {"IconPreview", "IconOutline", "IconReturn", "IconHide", "IconAll"};
  engine::UIToggle* toggles[5] = {};
  // Six buttons share the row, five toggles and replay, so the first stands two and a half
  // spacings left of the middle. Centres run from -3.625 to 3.625 and edges reach 4.245, inside
  // the portrait half width of 4.8.
  const float firstX = layout.buttonsCentre.x - kButtonSpacing * 2.5f;
  for (int i = 0; i < 5; ++i) {
    toggles[i] = BuildToggle(std::string(icons[i]).substr(4) + "Toggle", icons[i],
                             layout.buttonsCentre + Vec3{firstX + kButtonSpacing * static_cast<float>(i), 0, 0});
    toggles[i]->transform()->SetParent(panel->transform());
  }
  settings->_previewSettings = toggles[0];
  settings->_outlineSettings = toggles[1];
  settings->_returnSettings = toggles[2];
  settings->_hideSettings = toggles[3];
  settings->_allOutlineSettings = toggles[4];
  BuildReplayButton(layout.buttonsCentre + Vec3{firstX + kButtonSpacing * 5, 0, 0});

  GameObject* game = engine::CreateGameObject("Game", frame.root->transform());
  auto* gameController = game->AddComponent<BubbleDragAndDropGameController>();
  gameController->_bubbleController = bubble;
  auto* sceneController = game->AddComponent<BubbleDragAndDropSceneController>();
  sceneController->_gameController = gameController;
  sceneController->_presets = BuildPresets();
  sceneController->_targets = targets;
}
}  // namespace

void RegisterBubbleDragAndDropScene() {
  engine::World& world = engine::World::Get();
  // A second call finds the name taken and does nothing.
  if (!world.HasScene(kBubbleDragAndDropScene)) world.RegisterScene(kBubbleDragAndDropScene, BuildBubbleDragAndDrop);
}

}  // namespace game

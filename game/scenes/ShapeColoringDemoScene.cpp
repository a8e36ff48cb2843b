/*
 * Builds a colouring scene at run time from a JSON manifest and a folder of pictures. Registration
 * only stores the builder under the scene's name; the builder makes the camera, the frame with its
 * controller and the painting rig, then reads the manifest and turns its parts into objects.
 * Accepted parts go into the controller's shape list, with a brush colour at the same index of a
 * second list. Because the camera, frame and rig come first, an unusable manifest ends in an empty
 * scene with them in place.
 */
#include "game/scenes/ShapeColoringDemoScene.h"

#include "game/scenes/PlaceholderScenes.h"

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/scenes/AbstractSceneUiController.h"
#include "app/scenes/BaseSceneInstaller.h"
#include "app/scenes/SceneCameras.h"
#include "app/scenes/SceneFrame.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/di/Context.h"
#include "engine/paint/PixelBuffer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Png.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/storage/Resources.h"
#include "game/content/ManifestPicture.h"
#include "game/painting/PaintCamera.h"
#include "game/painting/PaintingCameraController.h"
#include "game/painting/PaintingQuad.h"
#include "game/painting/PaintingRig.h"
#include "game/painting/PaintingServicesInstaller.h"
#include "game/painting/PaintingShapeController.h"
#include "game/painting/ShapeColoringDemoController.h"
#include "ui/back/BackButtonController.h"

namespace game {
namespace {
using namespace GameMechanicsStorage::NewShapeColoring;
using engine::Color32;
using engine::GameObject;
using engine::Vec3;
using nlohmann::json;

constexpr const char* kPictureFolder = "Art/Demo/Flower";
constexpr float kCameraSize = 5.0f;
constexpr float kCameraZ = -10.0f;
constexpr engine::Color kBackground{0.98f, 0.95f, 0.86f, 1};
// The brush renders only into the painting camera, never on screen.
constexpr int kBrushLayer = 9;
constexpr float kCompleteFxDelay = 1.0f;
constexpr float kColliderDepth = 0.2f;
// Sorting orders: underlays below every quad, outlines and details above them.
constexpr int kBackgroundOrder = -10;
// The part's own sortingOrder is added to these, so the bands stay apart only while the parts'
// orders differ by less than 10. A part of order 12 has its quad at 12, above the outline of a
// part of order 0 at 10.
constexpr int kOutlineOrder = 10;
constexpr int kDetailOrder = 20;

// Null, a non-array or a list shorter than two gives the default vector, so callers need no check
// for absent keys. A third number is ignored.
Vec3 ReadVec(const json& j) {
  if (!j.is_array() || j.size() < 2) return {};
  return {j[0].get<float>(), j[1].get<float>(), 0};
}

std::string ArtPath(const std::string& folder, const std::string& file) { return folder + "/" + file; }

// Decodes to pixels in memory, not to a texture, because the mask goes to the quad's material as a
// PixelBuffer. A file that is not found and one that fails to decode both give nullopt and the
// same log line.
std::optional<engine::PixelBuffer> LoadPixels(const std::string& path) {
  auto file = engine::Resources::Find(path);
  std::vector<Color32> px;
  int w = 0, h = 0;
  if (!file || !engine::Png::ReadFile(file->string(), px, w, h)) {
    engine::Log::Error("ShapeColoringDemo: missing picture " + path);
    return std::nullopt;
  }
  return engine::PixelBuffer::FromRGBA(w, h, reinterpret_cast<const uint8_t*>(px.data()),
                                       static_cast<size_t>(w) * sizeof(Color32));
}

// Gives null on failure, and BuildPart still makes the child object then: a missing outline costs
// only its picture, while a missing mask drops the whole part.
std::shared_ptr<engine::Sprite> LoadSprite(const std::string& path, float pixelsPerUnit) {
  auto file = engine::Resources::Find(path);
  auto texture = file ? engine::Png::LoadTexture(file->string()) : nullptr;
  if (!texture) {
    engine::Log::Error("ShapeColoringDemo: missing picture " + path);
    return nullptr;
  }
  return engine::Sprite::Create(texture, {0.5f, 0.5f}, pixelsPerUnit);
}

// Brush colours of the parts in turn, in place of the palette the colouring scene has.
constexpr Color32 kDemoColours[] = {{255, 120, 180}, {255, 205, 50}, {110, 200, 80}, {235, 120, 70}, {90, 160, 240}};

engine::SpriteRenderer* SpriteChild(const std::string& name, engine::Transform* parent,
                                    std::shared_ptr<engine::Sprite> s, Vec3 local, int order) {
  GameObject* go = engine::CreateGameObject(name, parent);
  go->transform()->SetLocalPosition(local);
  auto* r = go->AddComponent<engine::SpriteRenderer>();
  r->sprite = std::move(s);
  r->sortingOrder = order;
  return r;
}

// The entry must be a JSON object, since value() throws on other kinds. Null means the part was
// left out.
PaintingShapeController* BuildPart(const json& part, const std::string& setFolder, float pixelsPerUnit,
                                   engine::Transform* picture) {
  const std::string name = part.value("name", "Part");
  const Vec3 position = ReadVec(part.value("position", json()));
  const Vec3 sizePx = ReadVec(part.value("size", json()));
  // Manifest sizes are pixels at the controller's fixed density, not at that of the chosen image
  // set, so the quad and collider keep their size whichever set the sprites come from.
  const Vec3 size = sizePx / PaintingShapeController::kPixelsPerUnit;
  const int order = part.value("sortingOrder", 0);

  // Loaded before any object is made, so a part without a mask leaves nothing half built in the
  // scene.
  auto mask = LoadPixels(ArtPath(setFolder, part.value("mask", "")));
  if (!mask) return nullptr;

  GameObject* go = engine::CreateGameObject(name, picture);
  go->SetTag(PaintingCameraController::FigureTag);
  go->transform()->SetLocalPosition(position);
  auto* collider = go->AddComponent<engine::BoxCollider>();
  collider->size = {size.x, size.y, kColliderDepth};

  engine::SpriteRenderer* background = nullptr;
  if (part.contains("background"))
    background = SpriteChild("Background", go->transform(),
                             LoadSprite(ArtPath(setFolder, part.value("background", "")), pixelsPerUnit), {},
                             kBackgroundOrder + order);

  GameObject* quadObject = engine::CreateGameObject("Quad", go->transform());
  // Only the quad's own object is scaled. Scaling the part instead would stretch the sprites and
  // the collider, which already have their size in units.
  quadObject->transform()->SetLocalScale({size.x, size.y, 1});
  auto* quad = quadObject->AddComponent<PaintingQuad>();
  quad->sortingOrder = order;
  quad->material.SetTexture(PaintingShapeController::MASK_TEXTURE_PROPERTY_NAME,
                            std::make_shared<engine::PixelBuffer>(std::move(*mask)));

  std::vector<engine::SpriteRenderer*> outlines;
  if (part.contains("outline"))
    outlines.push_back(SpriteChild("Outline", go->transform(),
                                   LoadSprite(ArtPath(setFolder, part.value("outline", "")), pixelsPerUnit), {},
                                   kOutlineOrder + order));
  // Details are placed in the picture's space, like the part itself, so the part's position is
  // taken off to get a local one: a detail at (3, 2) in a part at (1, 2) lands at (2, 0).
  for (const json& d : part.value("details", json::array()))
    SpriteChild(d.value("name", "Detail"), go->transform(),
                LoadSprite(ArtPath(setFolder, d.value("image", "")), pixelsPerUnit),
                ReadVec(d.value("position", json())) - position, kDetailOrder + order);

  auto* shape = go->AddComponent<PaintingShapeController>();
  shape->_paintingMesh = quad;
  shape->_boxCollider = collider;
  shape->_backgroundSprite = background;
  shape->_outlineSprites = outlines;
  shape->_savePath = part.value("savePath", "");
  shape->_completeFxDelay = kCompleteFxDelay;
  shape->_trickAnimation = part.value("trick", false);
  return shape;
}

void BuildShapeColoringDemo() {
  GameObject* camObj = engine::CreateGameObject("Main Camera");
  camObj->SetTag("MainCamera");
  camObj->transform()->SetPosition({0, 0, kCameraZ});
  auto* cam = camObj->AddComponent<engine::Camera>();
  cam->orthographicSize = kCameraSize;
  cam->backgroundColor = kBackground;
  // Every layer but the brush's and the overlays'. Layer 9 is bit 0x200, and with that bit left
  // in, the brush itself would be drawn on screen.
  cam->cullingMask = ~((1u << kBrushLayer) | game::kOverlayLayers);

  auto frame = BuildSceneFrame<ShapeColoringDemoController, BaseSceneUIController>(cam, cam);
  auto* controller = frame.controller;
  auto* context = frame.context;
  context->installers.push_back(PaintingServicesInstaller::Install);
  // No buttons to press: the back key only closes a popup here.
  context->installers.push_back([](engine::di::Container& c) { BackButtonInstaller::Install(c, nullptr); });

  PaintingCameraController* paintingController = BuildPaintingRig(kCameraZ, kBrushLayer);
  controller->_paintingCameraController = paintingController;

  const std::string manifestPath = std::string(kPictureFolder) + "/manifest.json";
  std::optional<json> doc = engine::Resources::LoadJson(manifestPath, "ShapeColoringDemo");
  if (!doc) return;  // the scene stays empty
  const json& manifest = *doc;
  // The object test must come first, since value() throws on anything else. A missing list reads
  // as null and fails the array test; an empty one passes and gives a picture without parts.
  if (!manifest.is_object() || !manifest.value("parts", json()).is_array()) {
    engine::Log::Error("ShapeColoringDemo: " + manifestPath + " lists no parts; the scene stays empty");
    return;
  }
  std::string setFolder;
  float pixelsPerUnit = PaintingShapeController::kPixelsPerUnit;
  if (!content::ChooseArtSet(manifest, setFolder, pixelsPerUnit)) {
    engine::Log::Error("ShapeColoringDemo: " + manifestPath + " names no image set; the scene stays empty");
    return;
  }
  GameObject* picture = engine::CreateGameObject(manifest.value("name", "Picture"));
  for (const json& part : manifest.value("parts", json::array())) {
    if (PaintingShapeController* shape = BuildPart(part, setFolder, pixelsPerUnit, picture->transform())) {
      // The index counts accepted shapes, not manifest entries, so a skipped part uses up no
      // colour and the two lists stay the same length. The sixth shape has index 5, and 5 % 5
      // brings back the first colour.
      const size_t i = controller->_shapeControllers.size();
      controller->_shapeControllers.push_back(shape);
      controller->_brushColors.push_back(kDemoColours[i % std::size(kDemoColours)].ToColor());
    }
  }
}
}  // namespace

void RegisterShapeColoringDemoScene() {
  engine::World::Get().RegisterScene(kShapeColoringDemoScene, [] { BuildShapeColoringDemo(); });
}

}  // namespace game

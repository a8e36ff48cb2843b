/*
 * Builds and registers a small scene in which one block is coloured with a finger-sized brush. Two
 * cameras share the same framing: the main one shows the block, while a painting camera sees just
 * the brush and cleaner and keeps earlier strokes because it does not clear its colour. The
 * builder creates the cameras first, then the canvas that drives them, then the block with its
 * layered sprites and mask, and last the controller that joins canvas and shape. Art comes from a
 * manifest, and a missing manifest or entry leaves the sprite null instead of stopping the build.
 * Registration must run before the scene is built, since the completion effect is fetched by its
 * template name.
 */
#include "game/scenes/OldShapeColoringDemoScene.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Png.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/storage/Resources.h"
#include "game/content/ManifestPicture.h"
#include "game/mechanics/shapecoloring/PaintingCanvas.h"
#include "game/mechanics/shapecoloring/Shape.h"
#include "game/mechanics/shapecoloring/ShapeColoringDemoController.h"
#include "game/mechanics/shapecoloring/ShapeFigurePlane.h"
#include "game/scenes/MiniGameView.h"

namespace game {
namespace {
using namespace GameMechanicsStorage::ShapeColoring;
using engine::Color32;
using engine::GameObject;
using engine::Vec3;

constexpr const char* kArt = "Art/MiniGames/Block";
constexpr const char* kCompleteFxTemplate = "Prefabs/OldShapeColoring/CompleteFx";
// Only the painting camera sees the brush and the cleaner.
constexpr int kBrushLayer = 13;
// A fat brush: a toddler's whole finger. Its core is exactly black; only the rim is soft.
constexpr float kBrushDiameter = 1.1f;
constexpr int kBrushSide = 64;
// A share of the brush's radius, not world units: 0.15 of 0.55 gives a soft band about 0.08 units
// wide.
constexpr float kBrushSoftRim = 0.15f;
constexpr float kCleanerSize = 1000;
constexpr float kCompleteFxDelay = 1.0f;
constexpr float kColliderDepth = 0.2f;
// Paint on the figure plane covers the underlay and imprint but stays beneath the outline and
// star, so those remain visible however much is coloured. The burst draws over them all.
constexpr int kUnderlayOrder = 0, kFigureOrder = 1, kOutlineOrder = 3, kStarOrder = 4, kFxOrder = 5;

std::shared_ptr<engine::Sprite> MakeBrush() {
  auto texture = engine::Texture::Create(kBrushSide, kBrushSide);
  for (int y = 0; y < kBrushSide; ++y)
    for (int x = 0; x < kBrushSide; ++x) {
      // Pixel centres are mapped to -1..1, so the circle touches the texture's edges; x = 0 gives
      // about -0.98 and x = 63 about 0.98.
      const float dx = (x + 0.5f) / kBrushSide * 2 - 1, dy = (y + 0.5f) / kBrushSide * 2 - 1;
      // Alpha falls with distance from the centre: up to 0.85 the clamp holds it at 1, at 0.925 it
      // is 0.5, and from 1 outwards, corners included, it is 0.
      const float edge = std::clamp((1.0f - std::sqrt(dx * dx + dy * dy)) / kBrushSoftRim, 0.0f, 1.0f);
      texture->SetPixel(x, y, {0, 0, 0, engine::ToByte(edge)});
    }
  // 64 pixels divided by 1.1 gives about 58 pixels per unit, which makes the sprite 1.1 world
  // units wide whatever the texture's resolution.
  return engine::Sprite::Create(texture, {0.5f, 0.5f}, kBrushSide / kBrushDiameter);
}

// Returns the renderer, so callers can tint it or reach its object to set the layer, which is not
// set here.
engine::SpriteRenderer* AddSprite(const std::string& name, engine::Transform* parent,
                                  std::shared_ptr<engine::Sprite> sprite, int order) {
  GameObject* go = engine::CreateGameObject(name, parent);
  auto* r = go->AddComponent<engine::SpriteRenderer>();
  r->sprite = std::move(sprite);
  r->sortingOrder = order;
  return r;
}

GameObject* BuildCompleteFx(engine::Transform* parent) {
  GameObject* go = engine::CreateGameObject("CompleteFx", parent);
  auto* fx = go->AddComponent<engine::ParticleSystem>();
  // Without a manifest or a "Sparkle" entry the sprite is simply not assigned; the settings below
  // still apply.
  if (auto manifest = content::LoadManifest(kArt))
    for (const content::ManifestSprite& s : manifest->sprites)
      if (s.name == "Sparkle")
        fx->sprite = content::LoadArtSprite(manifest->ImagePath(s.image), manifest->pixelsPerUnit);
  fx->sortingOrder = kFxOrder;
  engine::ParticleSettings& p = fx->settings;
  p.duration = 1;
  p.bursts = {{0, 24}};
  p.lifetime = {0.6f, 1.0f};
  p.speed = {2, 4.5f};
  p.size = {0.3f, 0.6f};
  p.startColor = Color32{255, 220, 80}.ToColor();
  p.radius = 1.5f;
  p.gravity = {0, -3, 0};
  return go;
}

void BuildOldShapeColoringDemo() {
  engine::Camera* cam = BuildMiniGameCamera(Color32{250, 240, 222}.ToColor(), 3.6f, 4.0f);
  // Takes the brush layer out of the main view, otherwise the brush and cleaner would show over
  // the block.
  cam->cullingMask &= ~(1u << kBrushLayer);

  GameObject* canvasObject = engine::CreateGameObject("PaintingCanvas");
  GameObject* paintCamObject = engine::CreateGameObject("Painting Camera", canvasObject->transform());
  paintCamObject->transform()->SetPosition(cam->transform()->position());
  auto* paintCam = paintCamObject->AddComponent<engine::Camera>();
  // The size was already fitted to the play box by BuildMiniGameCamera. Position and size must
  // both match the main camera, or strokes would land away from the finger.
  paintCam->orthographicSize = cam->orthographicSize;
  paintCam->cullingMask = 1u << kBrushLayer;
  // Keeps what was drawn in earlier frames, so a moving brush leaves a trail and not a single dot.
  paintCam->clearColorBuffer = false;
  paintCam->depth = cam->depth - 1;

  GameObject* cleaner = engine::CreateGameObject("Cleaner", canvasObject->transform());
  cleaner->SetLayer(kBrushLayer);
  cleaner->transform()->SetLocalScale({kCleanerSize, kCleanerSize, 1});
  // 4 pixels at 4 per unit make a one-unit white square, which the parent's scale stretches to
  // 1000 units, far beyond the view. The child needs the layer as well, because it holds the
  // renderer.
  AddSprite("Cleaner", cleaner->transform(),
            engine::Sprite::Create(engine::Texture::Create(4, 4, {255, 255, 255, 255}), {0.5f, 0.5f}, 4), 0)
      ->gameObject()
      ->SetLayer(kBrushLayer);
  // While active it would paint the whole canvas white, so it starts switched off.
  cleaner->SetActive(false);

  GameObject* brush = engine::CreateGameObject("Brush", canvasObject->transform());
  brush->SetLayer(kBrushLayer);
  AddSprite("BrushSprite", brush->transform(), MakeBrush(), 0)->gameObject()->SetLayer(kBrushLayer);

  auto* canvas = canvasObject->AddComponent<PaintingCanvas>();
  canvas->SetMainCamera(cam);
  canvas->SetPaintingCamera(paintCam);
  canvas->_cameraCleaner = cleaner;
  canvas->_brush = brush->transform();
  // The rest position is read from the canvas component, so this has to come after the canvas is
  // added.
  brush->transform()->SetLocalPosition(canvas->_brushResetPosition);

  auto manifest = content::LoadManifest(kArt);
  // Looks a sprite up by its manifest name; the first match wins, and null means no manifest or no
  // such name.
  auto sprite = [&](const std::string& name) -> std::shared_ptr<engine::Sprite> {
    if (manifest)
      for (const content::ManifestSprite& s : manifest->sprites)
        if (s.name == name) return content::LoadArtSprite(manifest->ImagePath(s.image), manifest->pixelsPerUnit);
    return nullptr;
  };
  GameObject* block = engine::CreateGameObject("Block");
  block->SetTag(PaintingCanvas::FigureTag);
  auto* collider = block->AddComponent<engine::BoxCollider>();
  collider->size = {1, 1, kColliderDepth};
  // Same picture as the imprint, slightly see-through. It is not handed to the shape, unlike the
  // imprint, outline and plane.
  auto* underlay = AddSprite("Underlay", block->transform(), sprite("Imprint"), kUnderlayOrder);
  underlay->color = Color32{255, 255, 255, 235}.ToColor();
  auto* imprint = AddSprite("Imprint", block->transform(), sprite("Imprint"), kUnderlayOrder);
  GameObject* planeObject = engine::CreateGameObject("FigurePlane", block->transform());
  auto* plane = planeObject->AddComponent<ShapeFigurePlane>();
  plane->sortingOrder = kFigureOrder;
  auto* outline = AddSprite("Outline", block->transform(), sprite("Outline"), kOutlineOrder);
  AddSprite("Star", block->transform(), sprite("Star"), kStarOrder);

  auto* shape = block->AddComponent<Shape>();
  shape->_imprintSprite = imprint;
  shape->_outlineSprite = outline;
  shape->_figurePlane = plane;
  shape->_boxCollider = collider;
  // Relies on the template registered in RegisterOldShapeColoringDemoScene.
  shape->_completeFx = engine::Prefabs::Get(kCompleteFxTemplate);
  shape->_completeFxDelay = kCompleteFxDelay;
  // The mask is read pixel by pixel, so it is a copy of its own that stays readable.
  if (manifest)
    for (const content::ManifestSprite& s : manifest->sprites)
      if (s.name == "Imprint")
        if (auto file = engine::Resources::Find(manifest->ImagePath(s.image)))
          shape->_texture2D = engine::Png::LoadTexture(file->string());
  if (!shape->_texture2D) engine::Log::Error("OldShapeColoringDemo: no mask for the block; it colours as a square");

  auto* demo = canvasObject->AddComponent<ShapeColoringDemoController>();
  demo->_shape = shape;
  demo->_paintingCanvas = canvas;
}
}  // namespace

// Both checks make repeated calls harmless: a template or scene name that is already known is left
// as it is.
void RegisterOldShapeColoringDemoScene() {
  if (!engine::Prefabs::Has(kCompleteFxTemplate)) engine::Prefabs::Register(kCompleteFxTemplate, BuildCompleteFx);
  engine::World& world = engine::World::Get();
  if (!world.HasScene(kOldShapeColoringDemoScene))
    world.RegisterScene(kOldShapeColoringDemoScene, BuildOldShapeColoringDemo);
}

}  // namespace game

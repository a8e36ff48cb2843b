/*
 * Assembles the star from an art manifest, which supplies the sprites and the named points where
 * the dots stand. Each point found becomes a segment with a touch collider, a line and a two-part
 * face, and joins the set's list in number order. One large touch area receives the finger and
 * passes the work to an input that looks for dots by layer and knows the set. When the demo
 * controller reports the end, the faint picture fades in fully. The parts are wired by plain
 * pointers to components of the same scene.
 */
#include "game/scenes/PointsConnectionDemoScene.h"

#include <string>

#include "app/sprites/SpriteRendererExtensions.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/uikit/UIItem.h"
#include "game/content/ManifestPicture.h"
#include "game/mechanics/pointsconnection/LineRendererPointsConnectionSegment.h"
#include "game/mechanics/pointsconnection/PointsConnectionDemoController.h"
#include "game/mechanics/pointsconnection/PointsConnectionInput.h"
#include "game/mechanics/pointsconnection/PointsConnectionSet.h"
#include "game/scenes/MiniGameView.h"
#include "ui/sprites/SpriteRendererUniversalSprite.h"

namespace game {
namespace {
using namespace GameMechanicsStorage::PointsConnection;
using engine::Color32;
using engine::GameObject;
using engine::Vec3;

constexpr const char* kArt = "Art/MiniGames/Dots";
// The dots' colliders and the input's cast mask both use this layer; if they differed, the cast
// would find no dot.
constexpr int kDotsLayer = 12;
// The manifest is asked for points Dot1 to Dot10, so a higher count needs more points there.
constexpr int kDotCount = 10;
// Big enough for a toddler's finger to find.
constexpr float kDotTouchRadius = 0.55f;
constexpr float kLineWidth = 0.16f;
// The finished picture shows faintly until the star is joined.
constexpr float kPictureHintAlpha = 0.3f;
constexpr float kPictureRevealTime = 0.6f;
// From back to front: picture, lines, rings, dot centres. The lines therefore end hidden under the
// dots.
constexpr int kPictureOrder = 0, kLineOrder = 5, kRingOrder = 10, kDotOrder = 11;

// Creates a sprite on the dots' layer and writes its tinting wrapper through face, which must not
// be null.
engine::SpriteRenderer* AddTinted(const std::string& name, engine::Transform* parent,
                                  std::shared_ptr<engine::Sprite> sprite, int order, UniversalSprite** face) {
  GameObject* go = engine::CreateGameObject(name, parent);
  go->SetLayer(kDotsLayer);
  auto* r = go->AddComponent<engine::SpriteRenderer>();
  r->sprite = std::move(sprite);
  r->sortingOrder = order;
  auto* u = go->AddComponent<Common::UniversalSprites::SpriteRendererUniversalSprite>();
  // The wrapper has to be given the renderer it stands for; adding both to one object is not
  // enough here.
  u->_spriteRenderer = r;
  *face = u;
  return r;
}

void BuildPointsConnectionDemo() {
  // If the manifest fails to load, the scene still opens: the sprites stay null, every dot is
  // logged as absent and the set gets no segments.
  engine::Camera* cam = BuildMiniGameCamera(Color32{214, 238, 255}.ToColor(), 4.2f, 4.6f);
  auto manifest = content::LoadManifest(kArt);
  std::shared_ptr<engine::Sprite> dotSprite, ringSprite, pictureSprite;
  if (manifest)
    for (const content::ManifestSprite& s : manifest->sprites) {
      // Every sprite in the manifest is loaded, but only the three names below are kept. A name
      // that is absent leaves its pointer null.
      auto sprite = content::LoadArtSprite(manifest->ImagePath(s.image), manifest->pixelsPerUnit);
      if (s.name == "Dot") dotSprite = sprite;
      if (s.name == "Ring") ringSprite = sprite;
      if (s.name == "Picture") pictureSprite = sprite;
    }

  GameObject* root = engine::CreateGameObject("PointsConnection");
  auto* set = root->AddComponent<PointsConnectionSet>();
  set->SetCamera(cam);
  set->_isCircled = true;
  set->_inactiveState = {0.8f, Color32{255, 255, 255}.ToColor(), Color32{150, 165, 190}.ToColor()};
  set->_waitingForConnectState = {1.15f, Color32{255, 210, 63}.ToColor(), Color32{255, 130, 60}.ToColor()};
  set->_connectedState = {1.0f, Color32{110, 200, 80}.ToColor(), Color32{47, 58, 79}.ToColor()};

  GameObject* picture = engine::CreateGameObject("Picture", root->transform());
  auto* pictureRenderer = picture->AddComponent<engine::SpriteRenderer>();
  pictureRenderer->sprite = pictureSprite;
  pictureRenderer->sortingOrder = kPictureOrder;
  pictureRenderer->color.a = kPictureHintAlpha;
  set->_itemSprite = pictureRenderer;

  GameObject* dots = engine::CreateGameObject("Dots", root->transform());
  set->_segmentsParent = dots;
  for (int i = 1; i <= kDotCount; ++i) {
    const std::string name = "Dot" + std::to_string(i);
    // Points into the manifest's own map, which this function keeps alive throughout the loop.
    const Vec3* at = nullptr;
    if (manifest)
      if (auto it = manifest->points.find(name); it != manifest->points.end()) at = &it->second;
    if (!at) {
      engine::Log::Error("PointsConnectionDemo: the picture has no point " + name + "; the star has fewer dots");
      // A gap closes up: without Dot4, the segment after Dot3 in the list is Dot5.
      continue;
    }
    GameObject* dot = engine::CreateGameObject(name, dots->transform());
    dot->SetLayer(kDotsLayer);
    dot->transform()->SetLocalPosition(*at);
    dot->AddComponent<engine::SphereCollider>()->radius = kDotTouchRadius;
    auto* line = dot->AddComponent<engine::LineRenderer>();
    // Two positions are enough, as a join is one straight stroke.
    line->SetPositionCount(2);
    line->startWidth = line->endWidth = kLineWidth;
    line->startColor = line->endColor = Color32{47, 58, 79}.ToColor();
    line->sortingOrder = kLineOrder;
    auto* segment = dot->AddComponent<LineRendererPointsConnectionSegment>();
    segment->_lineRenderer = line;
    // The visible parts hang on a child of their own, so scaling or moving it leaves the dot's
    // collider and line as they are.
    GameObject* look = engine::CreateGameObject("Look", dot->transform());
    look->SetLayer(kDotsLayer);
    segment->_parentSprite = look->transform();
    AddTinted("Outline", look->transform(), ringSprite, kRingOrder, &segment->_outline);
    AddTinted("Inner", look->transform(), dotSprite, kDotOrder, &segment->_inner);
    // The list follows the dot numbers because the loop counts upwards; keep that order when
    // adding segments another way.
    set->_segments.push_back(segment);
  }

  // The drawing area lies in front of the dots, so a press anywhere reaches it; the dots are
  // found by the input's own cast on their layer.
  GameObject* area = engine::CreateGameObject("DrawingArea", root->transform());
  // The area gets no layer of its own, so the input's cast, limited to the dots' layer, passes it
  // by.
  area->transform()->SetPosition({0, 0, -1});
  area->AddComponent<engine::BoxCollider>()->size = {200, 200, 0.1f};
  auto* input = area->AddComponent<PointsConnectionInput>();
  input->_uiItem = area->AddComponent<engine::UIItem>();
  input->_strokeSet = set;
  // A bit mask, not a layer number: 1 << 12 is 4096.
  input->_layerMask = 1u << kDotsLayer;

  auto* demo = root->AddComponent<PointsConnectionDemoController>();
  demo->_pointsConnectionSet = set;
  // The renderer pointer is captured by value, since this function has long returned when the
  // event fires. Alpha then goes from 0.3 to 1 in 0.6 seconds.
  demo->OnEndGame.Add([pictureRenderer] {
    engine::Log::Info("PointsConnectionDemo: the star is joined, completed");
    Common::SpriteRendererExtensions::SetAlpha(pictureRenderer, 1, kPictureRevealTime);
  });
}
}  // namespace

void RegisterPointsConnectionDemoScene() {
  engine::World& world = engine::World::Get();
  // A second call changes nothing. The builder is passed as a function, so no art is loaded at
  // registration.
  if (!world.HasScene(kPointsConnectionDemoScene))
    world.RegisterScene(kPointsConnectionDemoScene, BuildPointsConnectionDemo);
}

}  // namespace game

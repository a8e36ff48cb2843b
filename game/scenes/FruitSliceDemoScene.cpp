/*
 * Builds the fruit-slicing demo in code: a camera, a launcher with its waypoints, a swipe trail
 * and the controller that ties them together. Registration stores one prefab factory per fruit
 * first and the scene builder after them, because the builder fetches those prefabs by path to
 * fill the launcher's list. Each factory puts a fruit together from a whole sprite laid over two
 * halves, plus a juice burst, all read from one art manifest. A layout component re-places the
 * waypoints from the camera's size, so the throw follows the shape of the screen.
 */
#include "game/scenes/FruitSliceDemoScene.h"

#include <map>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/uikit/UIItem.h"
#include "game/content/ManifestPicture.h"
#include "game/mechanics/fruitslice/FruitSliceDemoController.h"
#include "game/mechanics/fruitslice/FruitSliceLauncher.h"
#include "game/mechanics/fruitslice/FruitSliceSwipeController.h"
#include "game/mechanics/fruitslice/SliceableFruit.h"
#include "game/scenes/MiniGameView.h"

namespace game {
namespace {
using namespace Games::FruitSlice;
using engine::Color32;
using engine::GameObject;
using engine::Vec3;

constexpr const char* kArt = "Art/MiniGames/Fruits";
// One name serves as object name, prefab path ending and sprite prefix: "Apple" needs the manifest
// sprites AppleLeft, AppleRight and AppleWhole.
constexpr const char* kFruitNames[] = {"Apple", "Orange", "Melon"};
// Read with the same index as kFruitNames, so a new fruit needs a colour at the same position.
constexpr Color32 kJuice[] = {{255, 240, 190}, {255, 190, 90}, {255, 90, 110}};
// Fruits drawn larger than their art, so a small hand cannot miss them.
constexpr float kFruitScale = 1.3f;
// Grows with the drawn size: 0.85 * 1.3 gives a radius of 1.105 units.
constexpr float kFruitTouchRadius = 0.85f * kFruitScale;
// Waypoints from the edges of the view: the throw starts below it, the halves fall out of it.
constexpr float kSideInset = 0.8f;
constexpr float kBelowView = 1.2f;
constexpr float kFallBelowView = 1.6f;
// With a half height of 4.5, the throw starts at y -5.7, the apex mark is at 3.2 and the halves
// end at -6.1.
constexpr float kApexBelowTop = 1.3f;
constexpr int kHalfOrder = 1, kWholeOrder = 2, kJuiceOrder = 3, kTrailOrder = 10;

std::string TemplatePath(const std::string& fruit) { return std::string("Prefabs/FruitSlice/") + fruit; }

// Keeps the throw inside the view whatever the screen's shape.
class FruitStageLayout : public engine::Component {
 public:
  // Both pointers are set after AddComponent, so an Awake that runs before that finds them null
  // and does nothing; the scene builder therefore calls Apply once itself.
  engine::Camera* camera = nullptr;
  FruitSliceLauncher* launcher = nullptr;
  void Awake() override { Apply(); }
  void LateUpdate() override { Apply(); }
  void Apply() {
    // One waypoint is enough to test, because the scene builder fills all six before it adds this
    // component.
    if (!camera || !launcher || !launcher->_leftWP) return;
    const float w = camera->HalfWidth(), h = camera->HalfHeight();
    // These are world positions counted from the origin, so the layout holds only while the camera
    // is centred there.
    launcher->_leftWP->SetPosition({-w + kSideInset, 0, 0});
    launcher->_rightWP->SetPosition({w - kSideInset, 0, 0});
    launcher->_fruitStartWp->SetPosition({0, -h - kBelowView, 0});
    launcher->_fruitCuttedEndWp->SetPosition({0, -h - kFallBelowView, 0});
    launcher->_screenTopWp->SetPosition({0, h - kApexBelowTop, 0});
    launcher->_screenBottomWp->SetPosition({0, 0, 0});
  }
};

engine::SpriteRenderer* AddSprite(const std::string& name, engine::Transform* parent,
                                  std::shared_ptr<engine::Sprite> sprite, Vec3 local, int order) {
  GameObject* go = engine::CreateGameObject(name, parent);
  go->transform()->SetLocalPosition(local);
  auto* r = go->AddComponent<engine::SpriteRenderer>();
  r->sprite = std::move(sprite);
  r->sortingOrder = order;
  return r;
}

// The factory body behind each fruit prefab. `kind` indexes both kFruitNames and kJuice and must
// stay below their length.
GameObject* BuildFruit(size_t kind, engine::Transform* parent) {
  const std::string fruit = kFruitNames[kind];
  GameObject* root = engine::CreateGameObject(fruit, parent);
  root->AddComponent<engine::SphereCollider>()->radius = kFruitTouchRadius;
  root->AddComponent<engine::UIItem>();
  std::map<std::string, content::ManifestSprite> sprites;
  // Without a manifest the map stays empty, so both lambdas below return before they touch
  // `manifest`, and the fruit is built with null sprites.
  auto manifest = content::LoadManifest(kArt);
  if (manifest)
    for (const content::ManifestSprite& s : manifest->sprites) sprites[s.name] = s;
  // Fewer pixels per unit draw the art larger: at 100 pixels per unit, dividing by 1.3 gives about
  // 77, so a 100 pixel image covers 1.3 units.
  auto sprite = [&](const std::string& name) -> std::shared_ptr<engine::Sprite> {
    auto it = sprites.find(name);
    return it == sprites.end()
               ? nullptr
               : content::LoadArtSprite(manifest->ImagePath(it->second.image), manifest->pixelsPerUnit / kFruitScale);
  };
  // Places a half relative to the whole fruit, which sits at the root's origin. The distance is
  // scaled like the art, otherwise the enlarged halves would no longer line up with the whole. A
  // missing sprite gives a zero offset.
  auto offset = [&](const std::string& name) {
    auto it = sprites.find(name), whole = sprites.find(fruit + "Whole");
    return it == sprites.end() || whole == sprites.end() ? Vec3{}
                                                         : (it->second.position - whole->second.position) * kFruitScale;
  };
  auto* left = AddSprite("Left", root->transform(), sprite(fruit + "Left"), offset(fruit + "Left"), kHalfOrder);
  auto* right = AddSprite("Right", root->transform(), sprite(fruit + "Right"), offset(fruit + "Right"), kHalfOrder);
  auto* whole = AddSprite("Middle", root->transform(), sprite(fruit + "Whole"), {}, kWholeOrder);

  GameObject* fxObject = engine::CreateGameObject("CutFx", root->transform());
  auto* fx = fxObject->AddComponent<engine::ParticleSystem>();
  fx->sprite = sprite("Drop");
  fx->sortingOrder = kJuiceOrder;
  engine::ParticleSettings& s = fx->settings;
  s.duration = 0.5f;
  s.bursts = {{0, 14}};
  s.lifetime = {0.4f, 0.8f};
  s.speed = {2.5f, 5};
  s.size = {0.12f, 0.26f};
  s.startColor = kJuice[kind].ToColor();
  s.gravity = {0, -12, 0};
  // Shifts the seed by 0, 1 or 2, so the kinds do not share one random sequence, while fruits of
  // the same kind do.
  s.seed += static_cast<uint32_t>(kind);

  auto* sliceable = root->AddComponent<SliceableFruit>();
  sliceable->_left = left->transform();
  sliceable->_right = right->transform();
  sliceable->_middle = whole;
  sliceable->_cutFx = fx;
  return root;
}

void BuildFruitSliceDemo() {
  engine::Camera* cam = BuildMiniGameCamera(Color32{190, 228, 250}.ToColor(), 4.5f, 6.0f);
  GameObject* root = engine::CreateGameObject("FruitSlice");
  auto* launcher = root->AddComponent<FruitSliceLauncher>();
  // The prefabs must already be registered under the same TemplatePath. The list keeps the order
  // of kFruitNames.
  for (const char* fruit : kFruitNames) launcher->_fruitPrefabs.push_back(engine::Prefabs::Get(TemplatePath(fruit)));
  launcher->_fruitPoolParent = engine::CreateGameObject("Fruits", root->transform())->transform();
  auto waypoint = [&](const char* name) { return engine::CreateGameObject(name, root->transform())->transform(); };
  launcher->_leftWP = waypoint("LeftWP");
  launcher->_rightWP = waypoint("RightWP");
  launcher->_fruitStartWp = waypoint("FruitStartWP");
  launcher->_fruitCuttedEndWp = waypoint("FruitCuttedEndWP");
  launcher->_screenTopWp = waypoint("ScreenTopWP");
  launcher->_screenBottomWp = waypoint("ScreenBottomWP");
  auto* layout = root->AddComponent<FruitStageLayout>();
  layout->camera = cam;
  layout->launcher = launcher;
  // Puts the waypoints in place at once, now that the camera and launcher are known, rather than
  // at the first LateUpdate.
  layout->Apply();

  GameObject* swipe = engine::CreateGameObject("Swipe", root->transform());
  GameObject* trailObject = engine::CreateGameObject("Trail", swipe->transform());
  trailObject->transform()->SetPosition({0, 0, -1});
  auto* trail = trailObject->AddComponent<engine::TrailRenderer>();
  trail->time = 0.3f;
  trail->startWidth = 0.45f;
  trail->endWidth = 0;
  trail->startColor = Color32{255, 255, 255, 255}.ToColor();
  trail->endColor = Color32{120, 200, 255, 0}.ToColor();
  // Off at the start, so nothing is drawn until emission is switched on; the swipe controller
  // below holds the trail.
  trail->emitting = false;
  trail->sortingOrder = kTrailOrder;
  auto* swipeController = swipe->AddComponent<FruitSliceSwipeController>();
  swipeController->_trail = trail;

  auto* demo = root->AddComponent<FruitSliceDemoController>();
  demo->_mainCamera = cam;
  demo->fruitLauncher = launcher;
  demo->_swypeController = swipeController;
}
}  // namespace

// Can be called repeatedly, since existing prefabs and an existing scene are left alone. The
// factory captures `kind` by value because it runs after the loop variable is gone.
void RegisterFruitSliceDemoScene() {
  for (size_t kind = 0; kind < std::size(kFruitNames); ++kind)
    if (!engine::Prefabs::Has(TemplatePath(kFruitNames[kind])))
      engine::Prefabs::Register(TemplatePath(kFruitNames[kind]),
                                [kind](engine::Transform* parent) { return BuildFruit(kind, parent); });
  engine::World& world = engine::World::Get();
  if (!world.HasScene(kFruitSliceDemoScene)) world.RegisterScene(kFruitSliceDemoScene, BuildFruitSliceDemo);
}

}  // namespace game

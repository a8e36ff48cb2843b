/*
 * Builds the controller's whole object tree in code and wires the parts by filling their public
 * fields. The shadow, a second camera and three hands hang under one root, so they live and go
 * with the controller. Pictures start transparent and the trail and the shadow's collider start
 * switched off; the show calls bring them in. The second camera copies the main camera's view each
 * frame, which keeps lifted objects in place on screen while they are drawn over the shadow.
 */
#include "game/tutorial/TutorialTemplates.h"

#include "engine/core/CurrentWorld.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "game/tutorial/SceneHints.h"
#include "game/tutorial/TutorialArt.h"
#include "game/tutorial/TutorialController.h"
#include "game/tutorial/Tutors.h"

namespace game {
namespace {
using engine::GameObject;
using namespace Common::Tutorial;

constexpr float kShadowSize = 400;            // world units: covers any view
constexpr float kTutorialCameraDepth = 0.5f;  // over the main camera, under the screen UI
constexpr float kTrailTime = 0.35f;
constexpr float kTrailWidth = 0.32f;

// Draws the objects a shadowed hint lifts to the "Tutorial" layer, over the shadow, seen exactly
// as the scene's main camera sees them.
class TutorialCamera : public engine::Component {
 public:
  engine::Camera* _camera = nullptr;
  void LateUpdate() override {
    engine::Camera* main = engine::Camera::Main();
    // Main may be this very camera, in which case there is nothing to copy.
    if (!_camera || !main || main == _camera) return;
    transform()->SetPosition(main->transform()->position());
    // Size and zoom are copied along with the position, as a difference in either would shift or
    // resize lifted objects against the rest of the scene.
    _camera->orthographicSize = main->orthographicSize;
    _camera->zoomFactor = main->zoomFactor;
  }
};

engine::SpriteRenderer* Picture(const char* name, engine::Transform* parent, std::shared_ptr<engine::Sprite> sprite,
                                int order) {
  GameObject* go = engine::CreateGameObject(name, parent);
  auto* r = go->AddComponent<engine::SpriteRenderer>();
  r->sprite = std::move(sprite);
  r->SetSortingLayerName(kTutorialSortingLayer);
  r->sortingOrder = order;
  // Starts invisible; the fades of the hands and the shadow raise the alpha later.
  r->color.a = 0;
  return r;
}

// T needs the _visualRoot and _sprites fields. The picture is a child of the hand, so the press
// animation scales the picture alone while moves go to the hand itself.
template <typename T>
T* Hand(const char* name, engine::Transform* parent, const std::shared_ptr<engine::Sprite>& handPicture) {
  GameObject* go = engine::CreateGameObject(name, parent);
  auto* hand = go->AddComponent<T>();
  engine::SpriteRenderer* picture = Picture("Visual", go->transform(), handPicture, kHandSortingOrder);
  hand->_visualRoot = picture->transform();
  hand->_sprites = {picture};
  return hand;
}

GameObject* BuildColoringController(engine::Transform* parent) {
  // The sorting layer is added before the pictures below refer to it by name.
  engine::SortingLayers::Add(kTutorialSortingLayer);
  GameObject* root = engine::CreateGameObject("TutorialController", parent);
  auto* controller = root->AddComponent<TutorialController>();

  engine::SpriteRenderer* sheet = Picture("Shadow", root->transform(), art::ShadowSprite(), kShadowSortingOrder);
  sheet->transform()->SetLocalScale({kShadowSize, kShadowSize, 1});
  auto* shadow = sheet->gameObject()->AddComponent<Shadow>();
  shadow->_sprite = sheet;
  shadow->_showAlpha = kShadowAlpha;
  auto* collider = sheet->gameObject()->AddComponent<engine::BoxCollider>();
  collider->size = {1, 1, 1};
  // Off until Shadow::Show enables it, so an idle controller does not put a collider over the
  // scene.
  collider->SetEnabled(false);
  shadow->_collider = collider;
  controller->_shadow = shadow;

  GameObject* camObj = engine::CreateGameObject("TutorialCamera", root->transform());
  auto* cam = camObj->AddComponent<engine::Camera>();
  // A single bit in the mask, so this camera draws the tutorial layer and nothing else.
  cam->cullingMask = 1u << engine::layers::kTutorial;
  // Keeps the image already drawn by the main camera; clearing it would leave the lifted objects
  // on an empty background.
  cam->clearColorBuffer = false;
  cam->depth = kTutorialCameraDepth;
  camObj->AddComponent<TutorialCamera>()->_camera = cam;

  // The three hands share one painted picture.
  const std::shared_ptr<engine::Sprite> hand = art::HandSprite();
  controller->_tapTutor = Hand<NewTapTutor>("TapTutor", root->transform(), hand);
  auto* swype = Hand<ColoringSwypeTutor>("SwypeTutor", root->transform(), hand);
  // A child of the swipe hand, so moving the hand draws the line.
  GameObject* trailObj = engine::CreateGameObject("Trail", swype->transform());
  auto* trail = trailObj->AddComponent<engine::TrailRenderer>();
  trail->SetSortingLayerName(kTutorialSortingLayer);
  trail->sortingOrder = kTrailSortingOrder;
  trail->time = kTrailTime;
  trail->startWidth = kTrailWidth;
  // Tapers to nothing, as the end colour's alpha of 0 does for the opacity.
  trail->endWidth = 0;
  trail->startColor = {1, 0.78f, 0.3f, 0.85f};
  trail->endColor = {1, 0.9f, 0.5f, 0};
  // SwypeTutor turns it on at a show whose type includes the trail.
  trailObj->SetActive(false);
  swype->_trail = trail;
  controller->_swypeTutor = swype;

  auto* drag = Hand<DragAndDropTutor>("DragAndDropTutor", root->transform(), hand);
  GameObject* phantoms = engine::CreateGameObject("Phantoms", drag->transform());
  // The drag hand puts the phantom under this node, so the copy travels with the hand.
  drag->_phantomsParent = phantoms->transform();
  // Drawn by the camera that draws the copy it carries, over it.
  drag->gameObject()->SetLayer(engine::layers::kTutorial);
  drag->_visualRoot->gameObject()->SetLayer(engine::layers::kTutorial);
  controller->_dragAndDropTutor = drag;
  return root;
}
}  // namespace

engine::Prefab ColoringTutorialControllerTemplate() {
  return {"Prefabs/Tutorial/ColoringTutorialController", BuildColoringController};
}

// Uses the same builder as the colouring template; only the path differs, so a change to the
// builder reaches both.
engine::Prefab TutorialControllerTemplate() { return {"Prefabs/Tutorial/TutorialController", BuildColoringController}; }

}  // namespace game

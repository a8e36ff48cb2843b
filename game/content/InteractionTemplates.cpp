// Templates of the interaction scene: the played-with character, a small scene per character and
// item, and the button that leads on to the next character. Their parts show the pictures saved
// while colouring, under the same save paths.
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/sound/SoundManager.h"
#include "engine/anim/AnimationEventReceiver.h"
#include "engine/anim/Animator.h"
#include "engine/core/CurrentWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/CameraAnchor.h"
#include "engine/render/Renderable.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/uikit/UIDragItem.h"
#include "engine/uikit/UIItem.h"
#include "engine/uikit/UITweenItem.h"
#include "game/ambient/AmbientAnimations.h"
#include "game/coloring/ColoringItem.h"
#include "game/content/ContentCatalog.h"
#include "game/content/ContentTemplates.h"
#include "game/content/ManifestPicture.h"
#include "game/interaction/CharacterInteractionCharacter.h"
#include "game/interaction/CharacterInteractionDragAndDrop.h"
#include "game/interaction/CharacterInteractionScene.h"
#include "game/interaction/CharacterInteractionSceneLauchAnimationButton.h"
#include "game/interaction/CharacterInteractionTarget.h"
#include "game/menu/SelectCharacterColoringButton.h"
#include "game/tutorial/SceneHints.h"
#include "ui/shapes/ShapeSprites.h"

namespace game::content {
namespace {

using engine::Color32;
using engine::GameObject;
using engine::Vec3;

constexpr Color32 kInk{40, 40, 60, 255};
constexpr float kShapePixelsPerUnit = 100;

// Where a character holds an item, relative to its picture: in front of it, or on its head for
// the things it wears. The holder is small so that an item (drawn 5 units wide) fits a hand.
constexpr float kHolderScale = 0.45f;
constexpr float kHandHeight = -0.35f;  // share of the picture's half height
constexpr float kHandSide = 0.55f;     // share of the picture's half width
constexpr float kHeadHeight = 0.8f;
constexpr float kOnHeadShare = 0.45f;  // of the head's height above its middle

struct Worn {
  CharacterID character;
  ItemId item;
};
// Hats, crowns and bows sit on the head.
constexpr Worn kWornOnHead[] = {{CharacterID::Vorlo, ItemId::Item2},
                                {CharacterID::Reeva, ItemId::Item1},
                                {CharacterID::Reeva, ItemId::Item4},
                                {CharacterID::Gobbi, ItemId::Item4}};

bool WornOnHead(CharacterID c, ItemId i) {
  return std::any_of(std::begin(kWornOnHead), std::end(kWornOnHead),
                     [&](const Worn& w) { return w.character == c && w.item == i; });
}

// The interaction scene's frame: a portrait screen of about 9 by 16 units around the origin.
constexpr Vec3 kCharacterWP{0, -2.4f, 0};
constexpr Vec3 kCharacterWithItemWP{-0.8f, -2.4f, 0};
constexpr Vec3 kItemWithBackgroundWP{1.0f, -2.0f, 0};
constexpr Vec3 kCharacterWithBackgroundWP{-1.4f, -1.8f, 0};
// The button is put 4.5 units right of this, just off screen, and slides 2 units in when shown:
// its 2 units across then end at the screen's edge.
constexpr Vec3 kNewCharacterButtonWP{1.0f, -6.3f, 0};
constexpr float kNextCharacterButtonSize = 2.0f;
constexpr Vec3 kAnimationButtonPos{-3.2f, -6.3f, 0};
constexpr Vec3 kItemSpot{2.6f, -4.6f, 0};
constexpr float kItemSpotScale = 0.5f;
constexpr Vec3 kSunPos{-2.8f, 5.8f, 0};
constexpr float kButtonSize = 1.8f;
constexpr float kTargetSize = 2.6f;
constexpr float kFrameHalfWidth = 4.5f;
constexpr float kFrameHalfHeight = 8.0f;
// Share of the picture's half size that takes the finger for a drag.
constexpr float kGrabShare = 0.8f;
constexpr float kWideScale = 4.0f;
// Above every layer of a picture (fills, outlines, details).
constexpr int kItemOverCharacterOrders = 30;

struct SceneLook {
  Color32 sky, ground, hill, accent;
};
// One look per character, so each of the five scenes feels like that character's own place.
SceneLook LookOf(CharacterID c) {
  switch (c) {
    case CharacterID::Vorlo:
      return {{190, 228, 255, 255}, {140, 210, 110, 255}, {110, 190, 95, 255}, {255, 170, 60, 255}};
    case CharacterID::Tumik:
      return {{215, 240, 250, 255}, {165, 220, 120, 255}, {135, 200, 105, 255}, {255, 140, 170, 255}};
    case CharacterID::Plinn:
      return {{255, 232, 190, 255}, {235, 205, 120, 255}, {215, 180, 95, 255}, {120, 190, 90, 255}};
    case CharacterID::Reeva:
      return {{230, 220, 255, 255}, {150, 215, 140, 255}, {120, 195, 120, 255}, {255, 120, 150, 255}};
    case CharacterID::Gobbi:
      return {{180, 225, 250, 255}, {250, 225, 160, 255}, {100, 190, 230, 255}, {255, 200, 60, 255}};
    default: return {{220, 235, 250, 255}, {160, 215, 130, 255}, {130, 195, 110, 255}, {255, 190, 80, 255}};
  }
}

int Px(float units) { return std::max(1, static_cast<int>(units * kShapePixelsPerUnit)); }

// Shapes are drawn pixel by pixel; each distinct one is drawn once per run and shared.
std::shared_ptr<engine::Sprite> Cached(const std::string& key,
                                       const std::function<std::shared_ptr<engine::Sprite>()>& draw) {
  static std::mutex mutex;
  // Never destroyed, like every image shared between templates (see ManifestPicture).
  static auto* cache = new std::map<std::string, std::shared_ptr<engine::Sprite>>;
  std::lock_guard lock(mutex);
  auto it = cache->find(key);
  if (it == cache->end()) it = cache->emplace(key, draw()).first;
  return it->second;
}

std::string Key(const char* shape, Color32 c, float a = 0, float b = 0) {
  return std::string(shape) + ":" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
         std::to_string(c.a) + ":" + std::to_string(a) + "x" + std::to_string(b);
}

std::shared_ptr<engine::Sprite> Disc(float diameter, Color32 fill, Color32 outline = kInk, float outlinePx = 0) {
  return Cached(Key("disc", fill, diameter, outlinePx) + Key("", outline), [=] {
    return ui::Circle(Px(diameter), {fill, outline, outlinePx});
  });
}

std::shared_ptr<engine::Sprite> Panel(float w, float h, float radius, Color32 fill) {
  return Cached(Key("panel", fill, w, h) + std::to_string(radius), [=] {
    return ui::RoundedRect(Px(w), Px(h), static_cast<float>(Px(radius)), {fill, fill, 0});
  });
}

engine::SpriteRenderer* Shape(const std::string& name, std::shared_ptr<engine::Sprite> sprite, Vec3 pos,
                              engine::Transform* parent, int order) {
  return AddSprite(name, parent, std::move(sprite), pos, order);
}

GameObject* Point(const std::string& name, Vec3 local, engine::Transform* parent) {
  GameObject* go = engine::CreateGameObject(name, parent);
  go->transform()->SetLocalPosition(local);
  return go;
}

GameObject* RoundButton(const std::string& name, Color32 fill, Vec3 pos, engine::Transform* parent, int order) {
  auto* r = Shape(name, Disc(kButtonSize, fill, kInk, 10), pos, parent, order);
  GameObject* go = r->gameObject();
  go->AddComponent<engine::BoxCollider>()->size = {kButtonSize, kButtonSize, kColliderDepth};
  go->AddComponent<engine::UIItem>();
  go->AddComponent<engine::UITweenItem>();
  return go;
}

engine::Animator* Backdrop(CharacterID character, engine::Transform* parent) {
  const SceneLook look = LookOf(character);
  GameObject* backdrop = engine::CreateGameObject("Backdrop", parent);
  backdrop->transform()->SetLocalPosition({0, 0, 5});
  auto* t = backdrop->transform();
  // Sky and ground reach far to the sides, so a landscape screen shows no edge; the wide halves
  // are children, so the appear clip that grows the two grows them too.
  auto* sky = Shape("Sky", Panel(12, 20, 0, look.sky), {}, t, -30);
  Shape("Wide", Panel(12, 20, 0, look.sky), {0, 0, 0.001f}, sky->transform(), -31)
      ->transform()
      ->SetLocalScale({kWideScale, 1, 1});
  Shape("Hill", Disc(9, look.hill), {3.2f, -3.6f, -0.01f}, t, -29);
  auto* ground = Shape("Ground", Panel(14, 8, 0, look.ground), {0, -7.2f, -0.02f}, t, -28);
  Shape("Wide", Panel(14, 8, 0, look.ground), {0, 0, 0.001f}, ground->transform(), -28)
      ->transform()
      ->SetLocalScale({kWideScale, 1, 1});
  auto* sun = Shape("Sun", Disc(2.0f, {255, 220, 90, 255}, {245, 170, 40, 255}, 12), kSunPos, t, -27);
  // The appear and shine clips turn the whole sun; the rays turn on their own inside it.
  GameObject* rays = Point("Rays", {}, sun->transform());
  sun->gameObject()->AddComponent<::SunAnimation>()->_rays = rays->transform();
  for (int i = 0; i < 8; ++i) {
    auto* ray = Shape("Ray", Panel(0.5f, 0.22f, 0.11f, {255, 210, 80, 255}), {}, rays->transform(), -28);
    ray->transform()->SetLocalEulerAngles({0, 0, 45.0f * static_cast<float>(i)});
    const float a = 0.7853982f * static_cast<float>(i);
    ray->transform()->SetLocalPosition({1.35f * std::cos(a), 1.35f * std::sin(a), 0.001f});
  }
  // The clips sway the clouds; inside, each drifts slowly its own way and starts again.
  for (auto [name, pos, drift] :
       {std::tuple{"Cloud1", Vec3{-2.2f, 4.2f, -0.03f}, 1.2f}, std::tuple{"Cloud2", Vec3{2.4f, 5.2f, -0.03f}, -1.0f}}) {
    GameObject* cloud = Point(name, pos, t);
    GameObject* puffs = Point("Drift", {}, cloud->transform());
    for (auto [x, y, d] : {std::tuple{-0.6f, 0.0f, 1.1f}, std::tuple{0.1f, 0.25f, 1.4f}, std::tuple{0.8f, 0.0f, 1.0f}})
      Shape("Puff", Disc(d, {255, 255, 255, 255}), {x, y, 0}, puffs->transform(), -26);
    auto* move = cloud->AddComponent<::SkyMoveAnimation>();
    move->_cloud = puffs->transform();
    move->_offset = drift;
  }
  // A few flowers in the grass, in the character's colour.
  for (float x : {-3.4f, -1.6f, 3.6f}) {
    GameObject* flower = Point("Flower", {x, -5.3f + 0.2f * (x > 0 ? 1.0f : -1.0f), -0.04f}, t);
    Shape("Petals", Disc(0.6f, look.accent, kInk, 6), {}, flower->transform(), -25);
    Shape("Middle", Disc(0.25f, {255, 240, 150, 255}), {0, 0, -0.001f}, flower->transform(), -24);
  }
  auto* appear = backdrop->AddComponent<engine::Animator>();
  if (auto controller = LoadController(kInteractionSceneController)) appear->SetController(std::move(controller));
  return appear;
}

// Where the scene's frame puts a point at the 9 x 16 reference, held to the same corner of any
// screen: the offset from the corner in hundredths of a unit.
void AnchorTo(GameObject* go, engine::AnchorSpot spot, Vec3 reference) {
  auto* anchor = go->AddComponent<engine::CameraAnchor>();
  anchor->anchor = spot;
  const float cornerX = spot == engine::AnchorSpot::LowerRight ? kFrameHalfWidth : -kFrameHalfWidth;
  anchor->offset = {(reference.x - cornerX) * engine::CameraAnchor::kOffsetUnitsPerWorldUnit,
                    (reference.y + kFrameHalfHeight) * engine::CameraAnchor::kOffsetUnitsPerWorldUnit};
}

// Plays the sound effects the button's clips ask for.
class ClipSounds : public engine::Component, public engine::AnimationEventReceiver {
 public:
  void Inject(engine::di::Container& c) override { _soundManager = c.TryResolve<SoundManager>(); }
  void Awake() override {
    OnAnimationEvent("PlaySFX", [this](const engine::AnimationEvent& e) {
      if (_soundManager && !_soundManager->IsPlayed(e.stringParameter)) _soundManager->PlaySfx(e.stringParameter);
    });
  }

 private:
  SoundManager* _soundManager = nullptr;
};

using Type = CharacterInteractionAnimationType;
// The sun takes the character into the sky's animations.
std::vector<Type> SunTargetTypes() { return {Type::ItemWithBackground, Type::CharacterWithBackground}; }
// The item's spot plays with the item; an item the character wears plays with it and then alone.
std::vector<Type> ItemTargetTypes(CharacterID c, ItemId i) {
  if (WornOnHead(c, i)) return {Type::CharacerWithItem, Type::CharacterWithBackground};
  return {Type::CharacerWithItem, Type::ItemWithBackground};
}

PictureOptions InteractionPictureOptions(CharacterID character) {
  PictureOptions options;
  options.autoLoadAtStart = true;
  options.outlinesBelongToParts = false;
  options.parents = LoadRig(character);
  return options;
}

// The faded copy the idle drag hint carries: the character's picture with the child's colours,
// and nothing a finger could take.
GameObject* BuildInteractionPhantom(CharacterID character, engine::Transform* parent) {
  GameObject* root = engine::CreateGameObject(NameOf(character) + "Phantom", parent);
  if (std::optional<Manifest> manifest = LoadManifest(CharacterArtFolder(character)))
    BuildPicture(*manifest, root->transform(), InteractionPictureOptions(character));
  for (engine::Collider* collider : root->GetComponentsInChildren<engine::Collider>(true)) collider->SetEnabled(false);
  return root;
}

}  // namespace

GameObject* BuildInteractionCharacter(CharacterID character, engine::Transform* parent) {
  GameObject* root = engine::CreateGameObject(NameOf(character), parent);
  // Drags lean the whole character; its own clips move the rig inside.
  GameObject* lean = engine::CreateGameObject("Lean", root->transform());
  const PictureOptions options = InteractionPictureOptions(character);
  Picture picture;
  std::optional<Manifest> manifest = LoadManifest(CharacterArtFolder(character));
  if (manifest) picture = BuildPicture(*manifest, lean->transform(), options);
  else picture.rig = engine::CreateGameObject("Rig", lean->transform());

  const Vec3 half = manifest ? manifest->sizePixels / (2 * manifest->pixelsPerUnit) : Vec3{3.5f, 4, 0};
  GameObject* rootPoint = Point("Root", {}, root->transform());
  GameObject* tutorialWP = Point("TutorialWP", {0, 0, 0}, root->transform());
  GameObject* holders = Point("ItemHolders", {}, picture.rig->transform());
  auto* interaction = root->AddComponent<CharacterInteractionCharacter>();
  // Entry 0 stands for None: the holders' own origin.
  interaction->_itemInCharacterWPs.push_back(holders->transform());
  for (ItemId item : kItems) {
    engine::Transform* holderParent = holders->transform();
    Vec3 spot = WornOnHead(character, item) ? Vec3{0, half.y * kHeadHeight, -0.5f}
                                            : Vec3{half.x * kHandSide, half.y * kHandHeight, -0.5f};
    // A worn item sits on the top of the head, and turns with it, where the rig has a head.
    if (WornOnHead(character, item)) {
      if (auto head = picture.joints.find("Head"); head != picture.joints.end() && head->second) {
        for (engine::Transform* child : head->second->children()) {
          auto* box = child->gameObject()->name() == "Shape" ? child->gameObject()->GetComponent<engine::BoxCollider>()
                                                             : nullptr;
          if (!box) continue;
          holderParent = head->second;
          spot = child->localPosition() + Vec3{0, box->size.y * kOnHeadShare, -0.5f};
          break;
        }
      }
    }
    GameObject* holder = Point(NameOf(item), spot, holderParent);
    holder->transform()->SetLocalScale({kHolderScale, kHolderScale, 1});
    interaction->_itemInCharacterWPs.push_back(holder->transform());
  }
  AddAnimator(root, InteractionControllerPath(character));
  interaction->_name = CharacterNameVoice(character);
  interaction->_paintings = picture.paintings;
  interaction->_alwaysOnTopSprites = picture.details;
  interaction->_root = rootPoint->transform();
  interaction->_tutorialWP = tutorialWP->transform();

  // The child drags the character itself onto the hot-spots.
  root->AddComponent<engine::BoxCollider>()->size = {half.x * kGrabShare * 2, half.y * kGrabShare * 2, kColliderDepth};
  root->AddComponent<engine::UIItem>();
  root->AddComponent<engine::UIDragItem>();
  auto* drag = root->AddComponent<CharacterInteractionDragAndDrop>();
  drag->_character = interaction;
  // Shown and hidden by the drag item itself once the scene arms it: silent and unshadowed.
  auto* hint = root->AddComponent<Common::Tutorial::CharacterInteractionDragAndDropTutorial>();
  hint->_withShadow = false;
  hint->_voiceSettings.Voices().clear();
  hint->_phantomPrefab = {"Prefabs/Interaction/" + NameOf(character) + "Phantom",
                          [character](engine::Transform* p) { return BuildInteractionPhantom(character, p); }};
  hint->SetEnabled(false);
  drag->_dragTutorial = hint;
  return root;
}

GameObject* BuildInteractionScene(CharacterID character, ItemId item, engine::Transform* parent) {
  GameObject* root = engine::CreateGameObject(NameOf(character) + "_" + NameOf(item), parent);
  auto* scene = root->AddComponent<CharacterInteractionScene>();
  scene->_sceneAppearAnimator = Backdrop(character, root->transform());
  GameObject* waypoints = Point("Waypoints", {}, root->transform());
  scene->_characterWP = Point("CharacterWP", kCharacterWP, waypoints->transform())->transform();
  scene->_characterWithItemWP = Point("CharacterWithItemWP", kCharacterWithItemWP, waypoints->transform())->transform();
  scene->_itemWithBackgroundWP =
      Point("ItemWithBackgroundWP", kItemWithBackgroundWP, waypoints->transform())->transform();
  scene->_characterWithBackgroundWP =
      Point("CharacterWithBackgroundWP", kCharacterWithBackgroundWP, waypoints->transform())->transform();
  GameObject* buttonWP = Point("NewCharacterButtonWP", kNewCharacterButtonWP, waypoints->transform());
  // Held at the screen's lower right whatever its shape, so the button starts just off screen.
  AnchorTo(buttonWP, engine::AnchorSpot::LowerRight, kNewCharacterButtonWP);
  scene->_newCharacterButtonWP = buttonWP->transform();

  GameObject* itemSpot = Point("ItemSpot", kItemSpot, root->transform());
  itemSpot->transform()->SetLocalScale({kItemSpotScale, kItemSpotScale, 1});
  PictureOptions itemOptions;
  itemOptions.autoLoadAtStart = true;
  itemOptions.outlinesBelongToParts = false;
  GameObject* itemObject = BuildItem(character, item, itemSpot->transform(), itemOptions);
  // Drawn over the character it is handed to: its colours must not lie under the character's lines.
  if (itemObject)
    for (engine::Renderable* r : itemObject->GetComponentsInChildren<engine::Renderable>(true))
      r->sortingOrder += kItemOverCharacterOrders;
  scene->_item = itemObject ? itemObject->GetComponent<ColoringItem>() : nullptr;

  // Dropping the character on a hot-spot plays the animations it names, one after another.
  GameObject* targets = Point("Targets", {}, root->transform());
  for (auto [name, pos] : {std::pair{"SunTarget", kSunPos}, std::pair{"ItemTarget", kItemSpot}}) {
    GameObject* target = Point(name, pos, targets->transform());
    auto* collider = target->AddComponent<engine::BoxCollider>();
    collider->size = {kTargetSize, kTargetSize, kColliderDepth};
    auto* hotSpot = target->AddComponent<CharacterInteractionTarget>();
    hotSpot->_collider = collider;
    hotSpot->_animationType = std::string(name) == "SunTarget" ? SunTargetTypes() : ItemTargetTypes(character, item);
    // The idle hint takes the character to its item, the nearer of the two.
    if (std::string(name) == "ItemTarget") scene->_dragTutorialTarget = target->transform();
  }

  GameObject* button =
      RoundButton("AnimationButton", LookOf(character).accent, kAnimationButtonPos, root->transform(), 5);
  AnchorTo(button, engine::AnchorSpot::LowerLeft, kAnimationButtonPos);
  Shape("Arrow",
        Cached("arrow",
               [] {
                 return ui::PlayArrow(Px(0.9f), {{255, 255, 255, 255}, kInk, 0});
               }),
        {0.08f, 0, -0.001f}, button->transform(), 6);
  scene->_animationButton = button->AddComponent<CharacterInteractionSceneLauchAnimationButton>();
  return root;
}

GameObject* BuildNextCharacterButton(CharacterID character, engine::Transform* parent) {
  GameObject* root = engine::CreateGameObject("NextCharacterButton", parent);
  auto* collider = root->AddComponent<engine::BoxCollider>();
  collider->size = {kNextCharacterButtonSize, kNextCharacterButtonSize, kColliderDepth};
  // Touchable only once it has slid in.
  collider->SetEnabled(false);
  root->AddComponent<engine::UIItem>();
  GameObject* badge = engine::CreateGameObject("Badge", root->transform());
  badge->AddComponent<engine::UITweenItem>();
  Shape("Disc", Disc(kNextCharacterButtonSize, LookOf(character).accent, kInk, 10), {}, badge->transform(), 5);
  if (auto manifest = LoadManifest(CharacterArtFolder(character)); manifest && !manifest->preview.empty()) {
    auto sprite = LoadArtSprite(manifest->ImagePath(manifest->preview), manifest->pixelsPerUnit);
    auto* face = Shape("Character", sprite, {0, 0, -0.001f}, badge->transform(), 6);
    if (sprite) {
      const engine::Vec2 size = sprite->size();
      const float scale = 0.8f * kNextCharacterButtonSize / std::max({size.x, size.y, 0.01f});
      face->transform()->SetLocalScale({scale, scale, 1});
    }
  }
  AddSparkle(root->transform(), {0, 0, -0.1f}, 7);
  auto* button = root->AddComponent<SelectCharacterColoringButton>();
  button->_character = character;
  button->_animator = AddAnimator(root, kNextCharacterButtonController);
  root->AddComponent<ClipSounds>();
  button->_appearVoice = CharacterNameVoice(character);
  return root;
}

}  // namespace game::content

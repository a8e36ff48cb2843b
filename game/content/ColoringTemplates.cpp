// Templates of the colouring scene: characters, items and hubs.
#include <algorithm>
#include <mutex>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/CurrentWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/storage/Resources.h"
#include "engine/uikit/UIItem.h"
#include "engine/uikit/UITweenItem.h"
#include "game/coloring/ColoringHubItemButton.h"
#include "game/coloring/ColoringItem.h"
#include "game/content/ContentCatalog.h"
#include "game/content/ContentTemplates.h"
#include "game/content/ManifestPicture.h"
#include "game/tutorial/TutorialObjects.h"
#include "ui/shapes/ShapeSprites.h"

namespace game::content {
namespace {

using engine::GameObject;
using engine::Vec3;

constexpr const char* kLogTag = "ContentTemplates";
constexpr float kSlotSize = 1.9f;         // a hub button's touch area, as wide as its slot art
constexpr float kHubPreviewSize = 1.45f;  // the item's picture inside its slot
constexpr int kHubButtonOrder = 2;
// A hub item without a marked spot goes in a row centred on the item of value 3, which gets x = 0;
// value 1 gets -2 * 1.6 = -3.2.
constexpr float kHubFallbackSpacing = 1.6f;
constexpr float kHubFallbackY = 4.5f;
constexpr int kSparkCount = 24;
constexpr int kSparkSpritePx = 32;

constexpr engine::Color kSparkColour{1, 0.85f, 0.3f, 1};

}  // namespace

// Loads each controller once and shares the read-only result between animators. A failed load is
// not stored, so the next request for that path tries again.
std::shared_ptr<const engine::AnimatorController> LoadController(const std::string& path) {
  static std::mutex mutex;
  static std::unordered_map<std::string, std::shared_ptr<const engine::AnimatorController>> cache;
  // Held during the load as well, so two threads asking for the same path cannot load it at the
  // same time.
  std::lock_guard lock(mutex);
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  std::shared_ptr<const engine::AnimatorController> controller = engine::AnimatorController::Load(path);
  if (controller) cache.emplace(path, controller);
  return controller;
}

// Maps part names to the names of their parents. An empty map is a valid result, and it is what a
// failed load returns.
std::map<std::string, std::string> LoadRig(CharacterID character) {
  std::map<std::string, std::string> parents;
  const std::string path = RigPath(character);
  // Missing or broken, every part hangs on the body.
  std::optional<nlohmann::json> doc = engine::Resources::LoadJson(path, kLogTag);
  if (!doc) return parents;
  const nlohmann::json& j = *doc;
  if (!j.is_object() || !j.contains("parents") || !j["parents"].is_object()) {
    engine::Log::Error(std::string(kLogTag) + ": no rig at " + path + "; every part hangs on the body");
    return parents;
  }
  // Entries whose parent is not a string are skipped without a message; the rest of the rig still
  // counts.
  for (const auto& [child, parent] : j["parents"].items())
    if (parent.is_string()) parents[child] = parent.get<std::string>();
  return parents;
}

// Sets up a one-second system that emits all its sparks in a single burst at time 0; the longest
// lifetime, 0.9 s, ends within it.
engine::ParticleSystem* AddSparkle(engine::Transform* parent, Vec3 local, int order) {
  GameObject* go = engine::CreateGameObject("Sparkle", parent);
  go->transform()->SetLocalPosition(local);
  auto* ps = go->AddComponent<engine::ParticleSystem>();
  ps->sortingOrder = order;
  // Never destroyed, like every image shared between templates (see ManifestPicture).
  static const auto* spark =
      new std::shared_ptr<engine::Sprite>(ui::Circle(kSparkSpritePx, {{255, 255, 255, 255}, {255, 255, 255, 255}, 0}));
  ps->sprite = *spark;
  engine::ParticleSettings& s = ps->settings;
  s.duration = 1;
  s.bursts = {{0, kSparkCount}};
  s.lifetime = {0.5f, 0.9f};
  s.speed = {2.0f, 4.0f};
  s.size = {0.15f, 0.3f};
  s.startColor = kSparkColour;
  s.gravity = {0, -5, 0};
  // Keys are fractions of a spark's life: one living 0.9 s stays opaque for 0.63 s, then fades
  // out. The size keys below scale the start size, so a 0.3 spark begins at 0.18, peaks at 0.3 and
  // ends at 0.12.
  s.colorOverLifetime = {
      {0, engine::Color(1, 1, 1, 1)}, {0.7f, engine::Color(1, 1, 1, 1)}, {1, engine::Color(1, 1, 1, 0)}};
  s.sizeOverLifetime = {{0, 0.6f}, {0.2f, 1}, {1, 0.4f}};
  return ps;
}

ColoringItem* AddColoringItem(GameObject* root, const std::string& voice, const Picture& picture) {
  auto* item = root->AddComponent<ColoringItem>();
  item->_name = voice;
  item->_paintings = picture.paintings;
  item->_alwaysOnTopSprites = picture.details;
  return item;
}

engine::Animator* AddAnimator(GameObject* root, const std::string& controllerPath) {
  auto* animator = root->AddComponent<engine::Animator>();
  // Without its controller the character still colours: the scene falls back to its timers.
  if (auto controller = LoadController(controllerPath)) animator->SetController(std::move(controller));
  return animator;
}

// Without a manifest the root still gets an empty Rig, an animator and a ColoringItem, so the
// caller receives an object of the same shape, only with no parts from the art. The rig's parents
// must be loaded before BuildPicture, which takes them through the options.
GameObject* BuildColoringCharacter(CharacterID character, engine::Transform* parent) {
  GameObject* root = engine::CreateGameObject(NameOf(character), parent);
  PictureOptions options;
  options.parents = LoadRig(character);
  Picture picture;
  if (auto manifest = LoadManifest(CharacterArtFolder(character)))
    picture = BuildPicture(*manifest, root->transform(), options);
  else picture.rig = engine::CreateGameObject("Rig", root->transform());
  AddAnimator(root, ColoringControllerPath(character));
  AddColoringItem(root, CharacterNameVoice(character), picture);
  return root;
}

GameObject* BuildColoringItem(CharacterID character, ItemId item, engine::Transform* parent) {
  return BuildItem(character, item, parent, {});
}

// The general form behind BuildColoringItem; `options` goes to BuildPicture and has no effect when
// the manifest does not load.
GameObject* BuildItem(CharacterID character, ItemId item, engine::Transform* parent, const PictureOptions& options) {
  GameObject* root = engine::CreateGameObject(NameOf(item), parent);
  Picture picture;
  if (auto manifest = LoadManifest(ItemArtFolder(character, item)))
    picture = BuildPicture(*manifest, root->transform(), options);
  else picture.rig = engine::CreateGameObject("Rig", root->transform());
  // Items have no animator: the scene starts and ends them on its timers.
  AddColoringItem(root, ItemNameVoice(character, item), picture);
  return root;
}

// Draws the hub's art first, picking out the slot on the way, then makes one button per entry of
// kItems. A missing manifest or picture costs only the art and the marked spots: the buttons, with
// touch area, tap hint and sparkle, are made regardless.
GameObject* BuildHub(CharacterID character, engine::Transform* parent) {
  GameObject* root = engine::CreateGameObject("Hub", parent);
  std::optional<Manifest> manifest = LoadManifest(HubArtFolder(character));
  std::shared_ptr<engine::Sprite> slot;
  if (manifest) {
    for (const ManifestSprite& s : manifest->sprites) {
      // The slot is drawn once in the art and repeated under every button.
      if (s.name == "Slot") {
        // The art's position and sorting order for the slot are dropped, since each button places
        // it at its own centre; if the art names several, the last one stays.
        slot = LoadArtSprite(manifest->ImagePath(s.image), manifest->pixelsPerUnit);
        continue;
      }
      AddSprite(s.name, root->transform(), LoadArtSprite(manifest->ImagePath(s.image), manifest->pixelsPerUnit),
                s.position + Vec3{0, 0, kLocalDepth}, s.sortingOrder);
    }
  }
  for (ItemId item : kItems) {
    const std::string itemName = NameOf(item);
    // Item values count from 1, the row from 0.
    const int index = static_cast<int>(item) - 1;
    Vec3 spot{(static_cast<float>(index) - 2) * kHubFallbackSpacing, kHubFallbackY, 0};
    if (manifest && manifest->points.count(itemName)) spot = manifest->points.at(itemName);
    else
      engine::Log::Error(std::string(kLogTag) + ": hub of " + NameOf(character) + " marks no spot for " + itemName +
                         "; it goes in a row");

    GameObject* button = engine::CreateGameObject(itemName, root->transform());
    // Only x and y come from the spot; every button gets the same depth.
    button->transform()->SetLocalPosition({spot.x, spot.y, -kLayerDepth});
    button->AddComponent<engine::BoxCollider>()->size = {kSlotSize, kSlotSize, kColliderDepth};
    button->AddComponent<engine::UIItem>();
    button->AddComponent<engine::UITweenItem>();
    if (slot) AddSprite("Slot", button->transform(), slot, {}, kHubButtonOrder);
    if (auto itemArt = LoadManifest(ItemArtFolder(character, item)); itemArt && !itemArt->preview.empty()) {
      auto preview = LoadArtSprite(itemArt->ImagePath(itemArt->preview), itemArt->pixelsPerUnit);
      // Sorting orders stack up within a button: slot 2, picture 3, sparkle 4.
      auto* picture = AddSprite("Picture", button->transform(), preview, {0, 0, -kLocalDepth}, kHubButtonOrder + 1);
      if (preview) {
        const engine::Vec2 size = preview->size();
        // Fits the longer side: a 2.9 x 1.0 preview gets 1.45 / 2.9 = 0.5 and becomes 1.45 x 0.5.
        // The 0.01 floor prevents a division by zero for a sprite without size.
        const float scale = kHubPreviewSize / std::max({size.x, size.y, 0.01f});
        picture->transform()->SetLocalScale({scale, scale, 1});
      }
    }
    auto* hubButton = button->AddComponent<ColoringHubItemButton>();
    hubButton->_itemId = item;
    hubButton->_particleSystem = AddSparkle(button->transform(), {}, kHubButtonOrder + 2);
    // After the hub's idle delay the hand taps an item; the controller picks the first one.
    auto* hint = button->AddComponent<Common::Tutorial::TapTutorialObject>();
    hint->_rotationSettings._autoRotation = false;
  }
  return root;
}

}  // namespace game::content

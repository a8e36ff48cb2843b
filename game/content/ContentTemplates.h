// The object templates of the five characters and their items, registered under the paths that
// "Configs/PrefabsContainer" lists: the colouring character, each item, the hub, the interaction
// character, each interaction scene and the next-character button.
#pragma once
#include <map>
#include <memory>
#include <string>

#include "app/session/CharacterID.h"
#include "app/session/ItemId.h"
#include "engine/core/Vec3.h"

class ColoringItem;

namespace engine {
class Animator;
class AnimatorController;
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace game::content {

struct PictureOptions;
struct Picture;

void RegisterContentTemplates();

// Builders, also reachable without the registry.
engine::GameObject* BuildColoringCharacter(CharacterID character, engine::Transform* parent);
engine::GameObject* BuildColoringItem(CharacterID character, ItemId item, engine::Transform* parent);
// An item as the colouring template builds it, with other picture options.
engine::GameObject* BuildItem(CharacterID character, ItemId item, engine::Transform* parent,
                              const PictureOptions& options);
engine::GameObject* BuildHub(CharacterID character, engine::Transform* parent);
engine::GameObject* BuildInteractionCharacter(CharacterID character, engine::Transform* parent);
engine::GameObject* BuildInteractionScene(CharacterID character, ItemId item, engine::Transform* parent);
engine::GameObject* BuildNextCharacterButton(CharacterID character, engine::Transform* parent);
// The character standing in the main menu: its whole picture under "Rig/Picture", feet on the
// rig's origin, a "Shadow" under it, and the walk.
engine::GameObject* BuildMainMenuCharacter(CharacterID character, engine::Transform* parent);

// A controller from the built-in resources, read once per run; null (logged) when missing.
std::shared_ptr<const engine::AnimatorController> LoadController(const std::string& path);
// Which joint hangs on which, per character; empty (logged) when the rig is missing.
std::map<std::string, std::string> LoadRig(CharacterID character);
// The root component of a colourable object, over the picture's parts and details.
ColoringItem* AddColoringItem(engine::GameObject* root, const std::string& voice, const Picture& picture);
// An animator running the controller at `path`; without it (logged) the animator has no controller.
engine::Animator* AddAnimator(engine::GameObject* root, const std::string& controllerPath);
// A small burst of coloured sparks, played on demand.
engine::ParticleSystem* AddSparkle(engine::Transform* parent, engine::Vec3 local, int order);

}  // namespace game::content

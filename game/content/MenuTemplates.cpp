// Templates of the main menu.
#include <algorithm>

#include "engine/core/CurrentWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/content/ContentCatalog.h"
#include "game/content/ContentTemplates.h"
#include "game/content/ManifestPicture.h"
#include "game/menu/MainMenuCharacter.h"
#include "ui/shapes/ShapeSprites.h"

namespace game::content {

engine::GameObject* BuildMainMenuCharacter(CharacterID character, engine::Transform* parent) {
  engine::GameObject* root = engine::CreateGameObject(NameOf(character), parent);
  auto* walker = root->AddComponent<MainMenu::MainMenuCharacter>();
  // Never destroyed, like every image shared between templates (see ManifestPicture).
  static const auto* shadow = new std::shared_ptr<engine::Sprite>(ui::Circle(200, {{40, 80, 40, 70}, {0, 0, 0, 0}, 0}));
  AddSprite("Shadow", root->transform(), *shadow, {0, 0, 0.05f}, 0);
  engine::GameObject* rig = engine::CreateGameObject("Rig", root->transform());
  std::shared_ptr<engine::Sprite> sprite;
  if (auto manifest = LoadManifest(CharacterArtFolder(character)); manifest && !manifest->preview.empty())
    sprite = LoadArtSprite(manifest->ImagePath(manifest->preview), manifest->pixelsPerUnit);
  if (!sprite) engine::Log::Error("MainMenu: no picture of " + NameOf(character) + "; it stands invisible");
  const float height = sprite ? sprite->size().y : 0;
  // Feet on the rig's origin, so the clips squash and hop from the ground.
  AddSprite("Picture", rig->transform(), sprite, {0, height / 2, 0}, 1);
  walker->_animator = AddAnimator(root, MainMenuControllerPath(character));
  return root;
}

}  // namespace game::content

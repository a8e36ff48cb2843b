// Registers the game's scenes and object templates and attaches the app context, whose
// composition root gets the templates it needs.
#pragma once

namespace engine {
class World;
}

namespace game {
// Scenes and templates only: no service is made, nothing is read or saved.
void RegisterScenesAndTemplates();
void Setup(engine::World& world);
}  // namespace game

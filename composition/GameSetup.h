// Registers the game's scenes and object templates and attaches the app context, whose
// composition root gets the templates it needs.
#pragma once

namespace engine {
class World;
}

namespace game {
void Setup(engine::World& world);
}

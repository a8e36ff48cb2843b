// The CharacterInteraction scene: the coloured character in its own small scene with the coloured
// item, the play button, the hot-spots to drag it onto and, later, the next character's button.
#pragma once

namespace game {

void RegisterCharacterInteractionScene();

}  // namespace game

// The character choice: a big button per character, laid out for the screen's shape, and the back
// arrow to the menu.
#pragma once

namespace game {

void RegisterSelectCharacterScene();

}  // namespace game

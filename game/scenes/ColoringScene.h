// The Coloring scene: the session's character or item coloured part by part, with the palette,
// the item hub and the back button.
#pragma once

namespace game {

void RegisterColoringScene();

}  // namespace game

// The bubble drag-and-drop game: a star, a heart and a ball come out of a soap bubble one by one
// and the child drags each onto its plate. A row of toggles above chooses how the bubble behaves;
// the last button starts the game again with that choice. Opened by name; no scene of the app
// leads to it.
#pragma once

namespace game {

constexpr const char* kBubbleDragAndDropScene = "BubbleDragAndDrop";

void RegisterBubbleDragAndDropScene();

}  // namespace game

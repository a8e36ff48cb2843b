// The painting demo scene: the baked demo flower, whose parts are coloured in turn with the mouse
// or a finger. Opened by name; no scene of the app leads to it.
#pragma once

namespace game {

constexpr const char* kShapeColoringDemoScene = "ShapeColoringDemo";

void RegisterShapeColoringDemoScene();

}  // namespace game

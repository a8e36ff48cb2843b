// The older colouring's demo scene: a toy block the child colours red with a finger. Opened by
// name; no scene of the app leads to it (the colouring scene uses the newer painting).
#pragma once

namespace game {

constexpr const char* kOldShapeColoringDemoScene = "OldShapeColoringDemo";

void RegisterOldShapeColoringDemoScene();

}  // namespace game

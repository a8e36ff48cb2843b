// The connect-the-dots demo scene: a star to join dot by dot with the finger. Opened by name; no
// scene of the app leads to it.
#pragma once

namespace game {

constexpr const char* kPointsConnectionDemoScene = "PointsConnectionDemo";

void RegisterPointsConnectionDemoScene();

}  // namespace game

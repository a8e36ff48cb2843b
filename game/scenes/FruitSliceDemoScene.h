// The fruit-slicing demo scene: fruits fly up and the child pops them with a tap or a swipe, ten
// in all. Opened by name; no scene of the app leads to it.
#pragma once

namespace game {

constexpr const char* kFruitSliceDemoScene = "FruitSliceDemo";

void RegisterFruitSliceDemoScene();

}  // namespace game

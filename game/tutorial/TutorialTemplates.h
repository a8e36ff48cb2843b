// The hint controller templates the scenes install: the controller with its shadow, its hands
// (our own drawn hand, the swipe hand with its trail) and the camera that draws lifted objects.
#pragma once
#include "engine/core/Prefabs.h"

namespace game {

constexpr const char* kTutorialSortingLayer = "Tutorial";
// Sorting of the hint pieces on the "Tutorial" sorting layer, drawn over the scene's own.
constexpr int kShadowSortingOrder = 0;
constexpr int kTrailSortingOrder = 10;
constexpr int kHandSortingOrder = 20;
constexpr float kShadowAlpha = 0.6f;

// The colouring scene's: a tracing swipe hand, a pulsing tap hand and the shared drag hand.
engine::Prefab ColoringTutorialControllerTemplate();
// The other scenes' (menu, character choice, interaction): the same pieces, of which they use the
// pulsing tap hand and the drag hand.
engine::Prefab TutorialControllerTemplate();

}  // namespace game

// The cross-promotion canvas template: the controller, the four group views with their single
// views, the framework's gate view, and the art we draw for them (the close button, the countdown,
// the end card and its gift box), all on one canvas over every scene.
#pragma once
#include <string>

#include "content/crosspromo/views/CrosspromoVideoPlayer.h"
#include "engine/core/Prefabs.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace ZLK::Crosspromo::AdsView {

inline constexpr const char* kCrosspromoAdsCanvasPath = "ZLK/Crosspromo/CrosspromoAdsCanvas";

// Builds the canvas under `parent`; each video view gets a player from `videoPlayers` (none given:
// the engine's).
engine::GameObject* BuildCrosspromoAdsCanvas(engine::Transform* parent, const VideoPlayerFactory& videoPlayers = {});
engine::Prefab CrosspromoAdsCanvasPrefab(VideoPlayerFactory videoPlayers = {});

}  // namespace ZLK::Crosspromo::AdsView

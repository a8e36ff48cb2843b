/*
 * Feeds the world's unscaled frame time to the player, once per Update.
 */
#include "engine/video/VideoPlayerComponent.h"

#include "engine/core/CurrentWorld.h"
#include "engine/core/Time.h"

namespace engine {

void VideoPlayerComponent::Update() { player_.Update(CurrentWorld::clock().unscaledDeltaTime()); }

}  // namespace engine

// The art each level's scene shows, decoded on a worker while a switch to it runs.
#pragma once

namespace game {

void RegisterScenePreloads();

}  // namespace game

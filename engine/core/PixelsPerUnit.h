// The scale between art and the world.
#pragma once

namespace engine {

// Art is made at 100 pixels per world unit unless a sprite says otherwise.
constexpr float kDefaultPixelsPerUnit = 100.0f;

}  // namespace engine

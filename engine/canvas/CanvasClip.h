// Clips everything under its object to the object's rectangle (a scissor on the screen): what lies
// outside is neither drawn nor touched. Nested clips intersect.
#pragma once
#include "engine/core/Component.h"

namespace engine {

class CanvasClip : public Component {};

}  // namespace engine

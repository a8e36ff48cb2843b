// How a paintable part combines its painting with its mask, and which pixels count as painted:
// the game's name for the engine's composite mode.
#pragma once
#include "engine/paint/CompositeMode.h"

namespace GameMechanicsStorage::NewShapeColoring {

using PaintingShapeMode = engine::CompositeMode;

}  // namespace GameMechanicsStorage::NewShapeColoring

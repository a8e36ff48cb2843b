// The objects every painting scene needs: the off-screen painting camera, the brush with its
// sprite, and the painting camera controller that moves the brush with the finger.
#pragma once
#include "game/painting/PaintingCameraController.h"

namespace GameMechanicsStorage::NewShapeColoring {

// Builds them in the scene being built; the brush draws only on `brushLayer`.
PaintingCameraController* BuildPaintingRig(float cameraZ, int brushLayer);

}  // namespace GameMechanicsStorage::NewShapeColoring

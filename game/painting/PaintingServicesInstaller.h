// Binds what painting needs of the popup manager and the sound manager, through small adapters,
// in a painting scene's container.
#pragma once
#include "engine/di/Container.h"

namespace GameMechanicsStorage::NewShapeColoring {

namespace PaintingServicesInstaller {

// Either service may be missing (tests, stripped-down scenes): painting then never blocks on
// popups, or stays silent.
void Install(engine::di::Container& c);

}  // namespace PaintingServicesInstaller

}  // namespace GameMechanicsStorage::NewShapeColoring

// The composition root: binds every app-wide service into the app context, in one fixed order,
// and applies the player settings on the way.
#pragma once
#include "engine/core/Prefabs.h"
#include "engine/di/Container.h"

namespace Common::GlobalInstaller {

// The object templates the root builds services from; an empty one leaves its service out.
struct Templates {
  engine::Prefab loadscreen;    // empty: the app runs without a load screen
  engine::Prefab popupsCamera;  // the popup layer
};

void Install(engine::di::Container& c, const Templates& templates = {});

}  // namespace Common::GlobalInstaller

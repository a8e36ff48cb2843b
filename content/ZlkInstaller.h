// Binds the content framework's app-wide services. Called once by the composition root, after every
// other service, so the controller's start-up chain sees them all.
#pragma once
#include "engine/core/Prefabs.h"
#include "engine/di/Container.h"

namespace ZLK::ZlkInstaller {

// `nativeAdsPrefab`: the template of the cross-promotion ad views' canvas (none: no views).
void Install(engine::di::Container& c, const engine::Prefab& nativeAdsPrefab = {});

}  // namespace ZLK::ZlkInstaller

// Binds the scene's TutorialController, made eagerly from a new instance of its template.
#pragma once
#include "engine/core/Prefabs.h"
#include "engine/di/Container.h"

namespace TutorialInstaller {

void Install(engine::di::Container& c, const engine::Prefab& tutorialController);

}  // namespace TutorialInstaller

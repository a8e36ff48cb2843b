// What a level needs decoded before its scene is built: preloaders registered beside the scene
// builders add their decode jobs to the switch's batch, and the level changer builds the scene
// once the batch is ready, while the load screen (or the scene being left) keeps animating.
#pragma once
#include <functional>

#include "app/scenes/LevelId.h"
#include "engine/core/BackgroundJobs.h"
#include "engine/di/Container.h"

namespace ScenePreload {

using Preloader = std::function<void(engine::di::Container& c, engine::JobBatch& batch)>;

// Adds a preloader for `level` in this run; a level may have several.
void Register(LevelId level, Preloader preloader);
// Runs every preloader of `level`; a preloader that throws is logged and skipped.
void Collect(LevelId level, engine::di::Container& c, engine::JobBatch& batch);

}  // namespace ScenePreload

/*
 * Keeps a list of preloaders for each level in the current run context; Collect runs a level's
 * list in registration order to fill the job batch.
 */
#include "app/scenes/ScenePreload.h"

#include <map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/RunContext.h"

namespace ScenePreload {
namespace {
struct Registry {
  std::map<LevelId, std::vector<Preloader>> byLevel;
};
Registry& State() { return engine::RunContext::Current().get<Registry>(); }
}  // namespace

void Register(LevelId level, Preloader preloader) {
  // An empty function is dropped here, since calling it in Collect would throw.
  if (preloader) State().byLevel[level].push_back(std::move(preloader));
}

void Collect(LevelId level, engine::di::Container& c, engine::JobBatch& batch) {
  auto it = State().byLevel.find(level);
  if (it == State().byLevel.end()) return;
  // A preloader must not register another for this same level, as growing the vector would
  // invalidate the loop.
  for (const Preloader& preload : it->second) {
    // Caught per preloader, so one failure does not keep the rest from running.
    try {
      preload(c, batch);
    } catch (const std::exception& e) {
      engine::Log::Error(std::string("ScenePreload: a preloader of ") + LevelName(level) + " threw: " + e.what() +
                         "; its assets load with the scene");
    }
  }
}

}  // namespace ScenePreload

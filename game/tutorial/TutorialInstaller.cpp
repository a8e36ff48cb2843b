/*
 * Binds the hint controller from the given template; an unset template is logged and leaves the
 * container without the binding, so the scene runs on without hints.
 */
#include "game/tutorial/TutorialInstaller.h"

#include "engine/core/Log.h"
#include "game/tutorial/TutorialController.h"

namespace TutorialInstaller {

void Install(engine::di::Container& c, const engine::Prefab& tutorialController) {
  if (!tutorialController.IsSet()) {
    engine::Log::Error("TutorialInstaller: no hint controller template; the scene shows no idle hints");
    return;
  }
  c.Bind<Common::Tutorial::TutorialController>().FromComponentInNewPrefab(tutorialController).NonLazy();
}

}  // namespace TutorialInstaller

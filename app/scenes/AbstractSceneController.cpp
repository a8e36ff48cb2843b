#include "app/scenes/AbstractSceneController.h"

void AbstractSceneController::Inject(engine::di::Container& c) { _levelChanger = &c.Resolve<LevelChanger>(); }

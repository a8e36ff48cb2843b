// Binds the sound services into the app context: saved settings, the manager on its own object,
// and the voice queue.
#pragma once
#include "engine/di/Container.h"

namespace SoundInstaller {

void Install(engine::di::Container& c);

}  // namespace SoundInstaller

/*
 * Registers the player template and binds the sound services.
 */
#include "app/sound/SoundInstaller.h"

#include "app/sound/SoundItemPoolObject.h"
#include "app/sound/SoundManager.h"
#include "app/sound/SoundSavedSettings.h"
#include "app/sound/VoiceManager.h"

namespace SoundInstaller {

void Install(engine::di::Container& c) {
  // Comes before the bindings so that the template exists by the time the manager is created and
  // builds its pool of players.
  SoundItemPoolObject::RegisterTemplate();
  c.BindInterfacesAndSelfTo<Common::Sounds::SoundSavedSettings>();
  c.Bind<SoundManager>().FromNewComponentOnNewGameObject("SoundManager");
  c.BindInterfacesAndSelfTo<Common::Sounds::VoiceManager>();
}

}  // namespace SoundInstaller

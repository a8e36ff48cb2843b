#include "app/sound/SoundInstaller.h"

#include "app/sound/SoundItemPoolObject.h"
#include "app/sound/SoundManager.h"
#include "app/sound/SoundSavedSettings.h"
#include "app/sound/VoiceManager.h"

void SoundInstaller::Install(engine::di::Container& c) { SoundInstaller(c).InstallBindings(); }

void SoundInstaller::InstallBindings() {
  SoundItemPoolObject::RegisterTemplate();
  _container.BindInterfacesAndSelfTo<Common::Sounds::SoundSavedSettings>();
  _container.Bind<SoundManager>().FromNewComponentOnNewGameObject("SoundManager");
  _container.BindInterfacesAndSelfTo<Common::Sounds::VoiceManager>();
}

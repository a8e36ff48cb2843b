/*
 * Listens for level loads and starts the rotation when the main menu loads with no music playing.
 * From then on each finished track calls back to move the queue on.
 */
#include "app/sound/BGMusicController.h"

#include "app/scenes/LevelChanger.h"
#include "app/sound/SoundManager.h"

using Common::Sounds::SoundGroup;

BGMusicController::BGMusicController(engine::di::Container& c)
    : _soundManager(&c.Resolve<SoundManager>()), _levelChanger(&c.Resolve<LevelChanger>()) {}

void BGMusicController::Initialize() {
  _levelChanger->OnStartLoad.Add([this](LevelId level) { OnStartLoad(level); }, this);
}

void BGMusicController::Dispose() {
  if (_levelChanger) _levelChanger->OnStartLoad.RemoveOwner(this);
}

void BGMusicController::OnStartLoad(LevelId level) {
  SoundManager* sounds = _soundManager.get();
  // Muted music still counts as playing, so switching it off never restarts the rotation.
  if (level == LevelId::MainMenu && sounds && !sounds->IsPlayedGroup(SoundGroup::Music)) PlayFirst();
}

void BGMusicController::PlayFirst() {
  SoundManager* sounds = _soundManager.get();
  if (!sounds || _musicRotationKeys.empty()) return;
  sounds->PlaySound(_musicRotationKeys.front(), SoundGroup::Music, kMusicTag, false, true,
                    [this, life = std::weak_ptr<int>(_life)] {
                      // The weak token is checked before the object is touched, because a track
                      // may end after this controller is gone.
                      if (!life.expired()) NextTrack();
                    });
}

void BGMusicController::NextTrack() {
  // The finished key goes to the back: after "melody.start" the queue begins with "melody" and
  // ends with "melody.start".
  _musicRotationKeys.push_back(_musicRotationKeys.front());
  _musicRotationKeys.pop_front();
  PlayFirst();
}

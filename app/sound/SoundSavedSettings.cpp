/*
 * Stores each group's on/off choice and then pushes all three to the master mixer, at
 * initialisation and after every setter.
 */
#include "app/sound/SoundSavedSettings.h"

#include "app/sound/SoundManager.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"

namespace Common::Sounds {

SoundSavedSettings::SoundSavedSettings(engine::di::Container& c) : _container(c) {}

void SoundSavedSettings::Initialize() { RefreshMixer(); }

void SoundSavedSettings::SetSfxEnabled(bool value) {
  _sfxEnabled.SetValue(value);
  RefreshMixer();
}

void SoundSavedSettings::SetMusicEnabled(bool value) {
  _musicEnabled.SetValue(value);
  RefreshMixer();
}

void SoundSavedSettings::SetVoiceEnabled(bool value) {
  _voiceEnabled.SetValue(value);
  RefreshMixer();
}

SoundManager* SoundSavedSettings::Manager() {
  // Only a successful lookup is kept; while the manager cannot be resolved, each call tries again.
  if (!_soundManager) _soundManager = _container.TryResolve<SoundManager>();
  return _soundManager;
}

void SoundSavedSettings::RefreshMixer() {
  SoundManager* manager = Manager();
  // Without a manager or mixer the stored choice stands and a later refresh applies it, since
  // every refresh sends all three groups.
  if (!manager || !manager->MasterMixer) return;
  engine::AudioMixer& mixer = *manager->MasterMixer;
  const struct {
    const char* parameter;
    bool enabled;
  } groups[] = {{kSfxVolumeParameter, SfxEnabled()},
                {kMusicVolumeParameter, MusicEnabled()},
                {kVoiceVolumeParameter, VoiceEnabled()}};
  // A parameter the mixer refuses is logged and the remaining groups are still set.
  for (const auto& g : groups)
    if (!mixer.SetFloat(g.parameter, g.enabled ? kEnabledVolume : kDisabledVolume))
      engine::Log::Warning(std::string("SoundSavedSettings: the mixer exposes no \"") + g.parameter + "\"");
}

}  // namespace Common::Sounds

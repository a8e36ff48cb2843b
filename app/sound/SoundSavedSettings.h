// The user's on/off choice for effects, music and voices: kept in preferences (never cached) and
// applied to the master mixer's group volumes.
#pragma once
#include "app/prefs/SerializedPrefsBool.h"
#include "app/sound/SoundGroup.h"
#include "engine/di/Container.h"
#include "engine/di/Interfaces.h"

class SoundManager;

namespace Common::Sounds {

class SoundSavedSettings : public engine::di::IInitializable {
 public:
  using Interfaces = engine::di::Types<engine::di::IInitializable>;

  static constexpr const char* SfxStatePrefsName = "IS_SFX_ENABLED";
  static constexpr const char* MusicStatePrefsName = "IS_MUSIC_ENABLED";
  static constexpr const char* VoiceStatePrefsName = "IS_VOICE_ENABLED";
  static constexpr const char* kSfxVolumeParameter = "SfxVolume";
  static constexpr const char* kMusicVolumeParameter = "MusicVolume";
  static constexpr const char* kVoiceVolumeParameter = "VoiceVolume";
  static constexpr float kEnabledVolume = 0.0f;     // dB: unity
  static constexpr float kDisabledVolume = -80.0f;  // dB: silence

  explicit SoundSavedSettings(engine::di::Container& c);

  void Initialize() override;

  bool SfxEnabled() const { return _sfxEnabled.Value(); }
  void SetSfxEnabled(bool value);
  bool MusicEnabled() const { return _musicEnabled.Value(); }
  void SetMusicEnabled(bool value);
  bool VoiceEnabled() const { return _voiceEnabled.Value(); }
  void SetVoiceEnabled(bool value);

  void RefreshMixer();

 private:
  // Looked up when first needed: the manager itself asks for these settings while it is made.
  SoundManager* Manager();

  engine::di::Container& _container;
  SoundManager* _soundManager = nullptr;
  SerializedPrefsBool _sfxEnabled{SfxStatePrefsName, true};
  SerializedPrefsBool _musicEnabled{MusicStatePrefsName, true};
  SerializedPrefsBool _voiceEnabled{VoiceStatePrefsName, true};
};

}  // namespace Common::Sounds

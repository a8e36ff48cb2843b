// One pooled player: plays one catalogue sound through the mixer group of its sound group,
// follows the manager's stop and volume events while it plays, and reports a natural end.
#pragma once
#include <functional>
#include <string>

#include "app/sound/SoundGroup.h"
#include "app/sound/SoundItem.h"
#include "app/sound/SoundKeyType.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"

namespace engine {
class AudioSource;
}

class SoundManager;

class SoundItemPoolObject : public engine::Component {
 public:
  static constexpr const char* kTemplatePath = "Sounds/SoundItemPoolObject";
  static constexpr const char* kNullClipLog = "Start sound with null clip: ";

  // The player template: one object with an audio source and this component. Leaves a template
  // that is already registered under kTemplatePath alone.
  static void RegisterTemplate();

  std::string SoundKey;
  std::string SoundTag;
  Common::Sounds::SoundGroup SoundGroup = Common::Sounds::SoundGroup::Sfx;
  bool KeepAcrossScenes = false;
  engine::AudioSource* _audioSource = nullptr;

  // Relative to the record's Volume: 1 plays the sound at the catalogue's level.
  float Volume() const;
  void SetVolume(float volume);
  float ClipLength() const;

  SoundItemPoolObject* Play(const Common::Sounds::SoundItem& item, Common::Sounds::SoundGroup group,
                            const std::string& tag, bool isLoop, bool keepAcrossScenes, std::function<void()> callback);
  // Fades to silence over `time` seconds, then stops and goes back to the pool without a callback.
  void Stop(float time);
  void ChangeSoundVolume(float volume, float time, std::function<void()> callback);
  void ReleaseObject();

  void OnStopAllSounds();
  void OnStopSoundGroup(Common::Sounds::SoundGroup group);
  void OnStopSound(Common::Sounds::SoundKeyType type, const std::string& key, float time);
  void OnChangeSoundGroupState(Common::Sounds::SoundGroup group, bool enabled);
  void OnChangeSoundVolume(Common::Sounds::SoundKeyType type, const std::string& key, float volume, float time);

  void OnDestroy() override;

 private:
  friend class SoundManager;
  bool Matches(Common::Sounds::SoundKeyType type, const std::string& key) const;
  void Subscribe();
  void Unsubscribe();
  engine::Coroutine EndWatch(double length);

  // Handed over by the manager that builds the pool: it is still being made by the container
  // then, so the players cannot ask the container for it.
  engine::Ref<SoundManager> _soundManager;
  float _volume = 1.0f;
  std::function<void()> _callback;
  bool _subscribed = false;
};

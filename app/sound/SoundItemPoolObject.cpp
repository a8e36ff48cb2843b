/*
 * Runs one pooled player from start to release. Play subscribes to the manager's events, sets up
 * the audio source and, for a sound that does not loop, starts a coroutine that waits for the end.
 * A natural end, a stop and a missing clip all go through ReleaseObject, which undoes that setup
 * before the player returns to the manager. Only the natural end runs the caller's callback.
 */
#include "app/sound/SoundItemPoolObject.h"

#include <utility>

#include "app/sound/SoundManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/CurrentWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/tween/Tweens.h"

using Common::Sounds::SoundKeyType;

void SoundItemPoolObject::RegisterTemplate() {
  // Keeps a repeated install from replacing the template.
  if (engine::Prefabs::Has(kTemplatePath)) return;
  engine::Prefabs::Register(kTemplatePath, [](engine::Transform* parent) {
    engine::GameObject* go = engine::CreateGameObject("SoundItemPoolObject", parent);
    auto* source = go->AddComponent<engine::AudioSource>();
    // The component gets its source here, and the other methods check that pointer before using
    // it.
    go->AddComponent<SoundItemPoolObject>()->_audioSource = source;
    return go;
  });
}

float SoundItemPoolObject::Volume() const {
  // A record volume of 0 or less reads as 0, which also avoids dividing by zero.
  if (!_audioSource || _volume <= 0.0f) return 0.0f;
  return _audioSource->volume() / _volume;
}

void SoundItemPoolObject::SetVolume(float volume) {
  // With a record volume of 0.8, setting 0.5 gives the source 0.4, and Volume() reads that back as
  // 0.5.
  if (_audioSource) _audioSource->SetVolume(_volume * volume);
}

float SoundItemPoolObject::ClipLength() const { return _audioSource ? _audioSource->length() : 0.0f; }

SoundItemPoolObject* SoundItemPoolObject::Play(const Common::Sounds::SoundItem& item, Common::Sounds::SoundGroup group,
                                               const std::string& tag, bool isLoop, bool keepAcrossScenes,
                                               std::function<void()> callback) {
  // Clears earlier subscriptions first, so a reused player does not handle an event twice.
  Subscribe();
  SoundKey = item.SoundId;
  SoundGroup = group;
  SoundTag = tag;
  _callback = std::move(callback);
  _volume = item.Volume;

  SoundManager* manager = _soundManager.get();
  std::shared_ptr<engine::AudioClip> clip = manager ? manager->GetClip(item.SoundId) : nullptr;
  // Releasing here drops the callback unrun. The returned pointer is then a player that has
  // already been handed back.
  if (!clip || !_audioSource) {
    engine::Log::Warning(kNullClipLog + item.SoundId);
    ReleaseObject();
    return this;
  }

  std::shared_ptr<engine::AudioMixerGroup> output;
  // The manager needs no check of its own, since a clip can only have come from it. Without a
  // mixer or a matching group the output is set to null.
  if (manager->MasterMixer) {
    auto groups = manager->MasterMixer->FindMatchingGroups(Common::Sounds::SoundGroupName(group));
    if (!groups.empty()) output = groups.front();
  }
  _audioSource->SetOutputAudioMixerGroup(std::move(output));
  _audioSource->SetClip(clip);
  _audioSource->SetLoop(isLoop);
  KeepAcrossScenes = keepAcrossScenes;
  SetVolume(1.0f);
  // A looping sound gets no end watch, so its callback does not run and it plays until it is
  // stopped.
  if (!isLoop) StartCoroutine(EndWatch(clip->lengthSeconds()));
  _audioSource->Play();
  return this;
}

engine::Coroutine SoundItemPoolObject::EndWatch(double length) {
  co_await engine::WaitForSeconds{length};
  while (_audioSource && _audioSource->isPlaying()) co_await engine::NextFrame{};
  // The callback is moved out first because ReleaseObject clears the member. It runs after the
  // release, so a sound started from it finds this player already handed back.
  std::function<void()> callback = std::move(_callback);
  ReleaseObject();
  if (callback) callback();
}

void SoundItemPoolObject::Stop(float time) {
  // The release waits for the fade to finish; with a time of 0 it happens within this call.
  ChangeSoundVolume(0.0f, time, [this] {
    if (_audioSource) _audioSource->Stop();
    ReleaseObject();
  });
}

void SoundItemPoolObject::ChangeSoundVolume(float volume, float time, std::function<void()> callback) {
  if (time != 0.0f) {
    auto tween = engine::tween::To([this] { return Volume(); }, [this](float v) { SetVolume(v); }, volume, time);
    // The target ties the fade to this player, which is what lets ReleaseObject kill it.
    tween.SetTarget(this);
    if (callback) tween.OnComplete(std::move(callback));
    return;
  }
  SetVolume(volume);
  if (callback) callback();
}

// Unsubscribing comes first and the hand-back last, so the manager receives a player with no
// callback, clip, coroutine or fade left from the old sound.
void SoundItemPoolObject::ReleaseObject() {
  Unsubscribe();
  _callback = nullptr;
  if (_audioSource) _audioSource->SetClip(nullptr);
  StopAllCoroutines();
  // A fade still running would otherwise stop this player again after it is handed out anew.
  engine::tween::Kill(this);
  if (SoundManager* manager = _soundManager.get()) manager->ReleaseSound(this);
}

bool SoundItemPoolObject::Matches(SoundKeyType type, const std::string& key) const {
  return (type == SoundKeyType::key && key == SoundKey) || (type == SoundKeyType::tag && key == SoundTag);
}

void SoundItemPoolObject::OnStopAllSounds() { Stop(0.0f); }

void SoundItemPoolObject::OnStopSoundGroup(Common::Sounds::SoundGroup group) {
  if (group == SoundGroup) Stop(0.0f);
}

void SoundItemPoolObject::OnStopSound(SoundKeyType type, const std::string& key, float time) {
  if (Matches(type, key)) Stop(time);
}

void SoundItemPoolObject::OnChangeSoundGroupState(Common::Sounds::SoundGroup group, bool enabled) {
  // Muting only sets the volume to 0: the sound keeps running and can still reach its natural end.
  // Enabling returns it to the catalogue level, whatever volume was set before.
  if (group == SoundGroup) SetVolume(enabled ? 1.0f : 0.0f);
}

void SoundItemPoolObject::OnChangeSoundVolume(SoundKeyType type, const std::string& key, float volume, float time) {
  if (Matches(type, key)) ChangeSoundVolume(volume, time, nullptr);
}

// Every handler is added with this player as owner, so Unsubscribe can remove them without keeping
// handles. An event added here needs its removal there.
void SoundItemPoolObject::Subscribe() {
  Unsubscribe();
  SoundManager* manager = _soundManager.get();
  if (!manager) return;
  manager->OnStopAllSounds.Add([this] { OnStopAllSounds(); }, this);
  manager->OnStopSoundGroup.Add([this](Common::Sounds::SoundGroup g) { OnStopSoundGroup(g); }, this);
  manager->OnStopSound.Add([this](SoundKeyType t, std::string k, float time) { OnStopSound(t, k, time); }, this);
  manager->OnChangeSoundGroupState.Add(
      [this](Common::Sounds::SoundGroup g, bool enabled) { OnChangeSoundGroupState(g, enabled); }, this);
  manager->OnChangeSoundVolume.Add(
      [this](SoundKeyType t, std::string k, float v, float time) { OnChangeSoundVolume(t, k, v, time); }, this);
  _subscribed = true;
}

void SoundItemPoolObject::Unsubscribe() {
  if (!_subscribed) return;
  // Cleared even when the manager is already gone, as there is then nothing left to remove from.
  _subscribed = false;
  SoundManager* manager = _soundManager.get();
  if (!manager) return;
  manager->OnStopAllSounds.RemoveOwner(this);
  manager->OnStopSoundGroup.RemoveOwner(this);
  manager->OnStopSound.RemoveOwner(this);
  manager->OnChangeSoundGroupState.RemoveOwner(this);
  manager->OnChangeSoundVolume.RemoveOwner(this);
}

// Covers a player destroyed while still playing, whose handlers would otherwise keep a dangling
// pointer.
void SoundItemPoolObject::OnDestroy() { Unsubscribe(); }

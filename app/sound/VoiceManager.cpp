/*
 * Gives one voice the turn at a time. PlayVoice hands a request to Play, queues it, or ends it at
 * once by running its callback without sound. Play tags each sound with a serial, and its end
 * comes back through OnVoiceEnded, which starts the next queued voice before running the callback.
 * StopCurrentVoice works the other way round: callback first, then the queue.
 */
#include "app/sound/VoiceManager.h"

#include <utility>

#include "app/scenes/LevelChanger.h"
#include "app/sound/SoundKeyType.h"
#include "app/sound/SoundManager.h"
#include "app/sound/SoundSettings.h"

namespace Common::Sounds {

namespace {
void Run(const std::function<void()>& callback) {
  if (callback) callback();
}
}  // namespace

VoiceManager::VoiceManager(engine::di::Container& c) {
  _levelChanger = &c.Resolve<LevelChanger>();
  _soundManager = &c.Resolve<SoundManager>();
}

void VoiceManager::Initialize() {
  _startLoadHandle = _levelChanger->OnStartLoad.Add([this](LevelId) { StopCurrentVoice(); }, this);
}

void VoiceManager::Dispose() {
  if (_levelChanger) _levelChanger->OnStartLoad.RemoveOwner(this);
}

void VoiceManager::PlayPopupVoice(const std::string& key, const std::string& tag, std::function<void()> callback) {
  PlayVoice(key, tag, std::move(callback), kPopupVoicePriority);
}

void VoiceManager::PlayTutorialVoice(const std::string& key, const std::string& tag, std::function<void()> callback) {
  PlayVoice(key, tag, std::move(callback), kTutorialVoicePriority);
}

void VoiceManager::PlayRightWrongVoice(const std::string& key, const std::string& tag, std::function<void()> callback) {
  PlayVoice(key, tag, std::move(callback), kRightWrongVoicePriority);
}

void VoiceManager::PlayVoice(const std::string& key, const std::string& tag, std::function<void()> callback,
                             int priority) {
  SoundManager* sounds = _soundManager.get();
  if (key.empty() || !sounds || !sounds->IsClipExists(key)) {
    // Callers chain work on the callback; a voice that cannot speak must not leave them waiting.
    Run(callback);
    return;
  }
  Voice voice(key, tag, std::move(callback), priority);
  if (!_currentVoice) {
    Play(std::move(voice));
    return;
  }
  const int current = _currentVoice->Priority();
  if (priority == current) {
    if constexpr (SoundSettings::VoiceQueueEnabled) {
      if (key == _currentVoice->Key()) return;  // the same line already speaks: dropped silently
      _voicesQueue.push_back(std::move(voice));
    } else if constexpr (SoundSettings::VoiceInterruptType == VoiceInterruptType::InterruptPrevious) {
      StopCurrentVoice();
      Play(std::move(voice));
    } else {
      Run(voice.Callback());
    }
  } else if (priority < current) {
    // A lower priority never waits: a right/wrong voice (-10) asked for while a tutorial voice
    // (10) speaks gets its callback now and no sound.
    Run(voice.Callback());
  } else {
    // The queue must go first, because StopCurrentVoice ends in Complete, which would start a
    // queued voice just before the new one replaces it.
    ClearQueue(true);
    StopCurrentVoice();
    Play(std::move(voice));
  }
}

void VoiceManager::Play(Voice voice) {
  const unsigned serial = ++_playSerial;
  // Copied before the voice is moved into _currentVoice, as the move may empty its strings.
  std::string key = voice.Key();
  std::string tag = voice.Tag();
  _currentVoice.emplace(std::move(voice));
  if (SoundManager* sounds = _soundManager.get())
    sounds->PlayVoice(key, tag, [this, serial, life = std::weak_ptr<int>(_life)] {
      if (!life.expired()) OnVoiceEnded(serial);
    });
}

void VoiceManager::OnVoiceEnded(unsigned serial) {
  // The end of sound 4 arriving while sound 5 speaks fails the serial test, so it cannot end the
  // newer voice.
  if (!_currentVoice || serial != _playSerial) return;
  // A copy, since the reset below destroys the voice that owns the callback.
  std::function<void()> callback = _currentVoice->Callback();
  _currentVoice.reset();
  Complete();
  Run(callback);
}

void VoiceManager::Complete() {
  _currentVoice.reset();
  if (!SoundSettings::VoiceQueueEnabled || _voicesQueue.empty()) return;
  Voice next = std::move(_voicesQueue.front());
  _voicesQueue.pop_front();
  Play(std::move(next));
}

void VoiceManager::StopCurrentVoice() {
  if (!_currentVoice) return;
  // The slot is emptied before the sound stops, so an end reported during StopSound finds no
  // current voice and the callback runs once.
  Voice stopped = std::move(*_currentVoice);
  _currentVoice.reset();
  if (SoundManager* sounds = _soundManager.get()) sounds->StopSound(SoundKeyType::key, stopped.Key(), 0.0f);
  Run(stopped.Callback());
  // A callback that started a voice of its own has already taken the turn.
  if (!_currentVoice) Complete();
}

void VoiceManager::StopCurrentVoiceAndQueue(bool withCallbacks) {
  if (!_currentVoice) return;
  // Cleared first so that StopCurrentVoice finds nothing queued to start.
  ClearQueue(withCallbacks);
  StopCurrentVoice();
}

void VoiceManager::ClearQueue(bool withCallbacks) {
  std::deque<Voice> cleared;
  // Callbacks may queue new voices; walking a detached queue keeps the loop valid and leaves those
  // newcomers in place.
  cleared.swap(_voicesQueue);
  if (!withCallbacks) return;
  for (const Voice& v : cleared) Run(v.Callback());
}

}  // namespace Common::Sounds

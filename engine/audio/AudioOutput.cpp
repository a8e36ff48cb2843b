/*
 * Lends voices to the game and mixes them on SDL's audio thread. A voice goes through Acquire,
 * Start and Release, with gain, loop and position adjustable in between, while Callback has Mix
 * read the same voices. The mutex guards the voice table on both sides; the listener volume is
 * atomic and needs no lock.
 */
#include "engine/audio/AudioOutput.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/RunContext.h"

namespace engine {

AudioOutput& AudioOutput::Instance() { return RunContext::Current().get<AudioOutput>(); }

AudioOutput::AudioOutput() : voices_(kVoiceCount) {}

// Closing the device ends the callbacks before the mutex and voices they use are destroyed.
AudioOutput::~AudioOutput() { Close(); }

bool AudioOutput::Open() {
  if (device_) return true;
  if (!SDL_WasInit(SDL_INIT_AUDIO)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      Log::Warning(std::string("Audio: no audio subsystem, playing silently (") + SDL_GetError() + ")");
      return false;
    }
    // Remembered so that Close shuts the subsystem down only if this object started it.
    initedSubsystem_ = true;
  }
  SDL_AudioSpec want{};
  want.freq = AudioClip::kOutputRate;
  want.format = AUDIO_F32SYS;
  want.channels = kOutputChannels;
  want.samples = kDeviceBufferFrames;
  want.callback = &AudioOutput::Callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  // The 0 allows no changes to the wanted format: SDL converts for the device, and Mix can count
  // on stereo floats at kOutputRate.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (!device_) {
    Log::Warning(std::string("Audio: no output device, playing silently (") + SDL_GetError() + ")");
    return false;
  }
  // SDL opens devices paused.
  SDL_PauseAudioDevice(device_, 0);
  Log::Info(std::string("Audio: output on '") + SDL_GetCurrentAudioDriver() + "'");
  return true;
}

void AudioOutput::Close() {
  if (device_) {
    SDL_CloseAudioDevice(device_);
    device_ = 0;
  }
  if (initedSubsystem_) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    initedSubsystem_ = false;
  }
}

int AudioOutput::Acquire() {
  std::lock_guard lock(mutex_);
  for (int i = 0; i < kVoiceCount; ++i)
    if (!voices_[i].inUse) {
      voices_[i] = Voice{};
      voices_[i].inUse = true;
      return i;
    }
  return -1;
}

void AudioOutput::Release(int voice) {
  if (voice < 0 || voice >= kVoiceCount) return;
  std::shared_ptr<const AudioClip> drop;  // freed outside the lock, never on the audio thread
  {
    std::lock_guard lock(mutex_);
    drop = std::move(voices_[voice].clip);
    voices_[voice] = Voice{};
  }
}

void AudioOutput::Start(int voice, std::shared_ptr<const AudioClip> clip, double startSeconds, bool loop, float gain) {
  if (voice < 0 || voice >= kVoiceCount || !clip) return;
  // Declared before the lock and so destroyed after it: if this was the last owner, the old clip
  // is freed with the mutex already released.
  std::shared_ptr<const AudioClip> drop;
  std::lock_guard lock(mutex_);
  Voice& v = voices_[voice];
  if (!v.inUse) return;
  drop = std::move(v.clip);
  v.clip = std::move(clip);
  // Seconds become output frames: 1.5 s is frame 66150. Negative times start at 0.
  v.cursor = std::max<int64_t>(0, std::llround(startSeconds * AudioClip::kOutputRate));
  v.loop = loop;
  v.gain = gain;
  v.fresh = true;
  v.playing = true;
}

void AudioOutput::SetGain(int voice, float gain) {
  if (voice < 0 || voice >= kVoiceCount) return;
  std::lock_guard lock(mutex_);
  voices_[voice].gain = gain;
}

void AudioOutput::SetLoop(int voice, bool loop) {
  if (voice < 0 || voice >= kVoiceCount) return;
  std::lock_guard lock(mutex_);
  voices_[voice].loop = loop;
}

void AudioOutput::Seek(int voice, double seconds) {
  if (voice < 0 || voice >= kVoiceCount) return;
  std::lock_guard lock(mutex_);
  Voice& v = voices_[voice];
  if (!v.clip) return;
  v.cursor = std::max<int64_t>(0, std::llround(seconds * AudioClip::kOutputRate));
  // Mix clears playing when the clip runs out, so a seek back must set it again to be heard.
  v.playing = true;
}

int AudioOutput::voicesInUse() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.inUse; }));
}

void AudioOutput::Mix(float* out, int frames) {
  std::memset(out, 0, sizeof(float) * frames * kOutputChannels);
  const float master = listenerVolume();
  std::lock_guard lock(mutex_);
  for (Voice& v : voices_) {
    if (!v.inUse || !v.playing || !v.clip) continue;
    const AudioClip& clip = *v.clip;
    const int16_t* data = clip.data();
    const int64_t total = clip.frames();
    const int ch = clip.channels();
    if (v.fresh) {
      v.current = v.gain;
      v.fresh = false;
    }
    // Gain changes glide over one buffer so a mute or a fade step never clicks.
    const float from = v.current, to = v.gain;
    // The i + 1 below makes the last frame land on the target: from 1 to 0 over 1024 frames, the
    // step is -1/1024 and frame 1023 gets 0.
    const float step = (to - from) / static_cast<float>(frames);
    constexpr float kScale = 1.0f / 32768.0f;
    for (int i = 0; i < frames; ++i) {
      // Also catches a start or seek beyond the end, which a looping voice turns into frame 0. The
      // total == 0 test keeps an empty clip from being read.
      if (v.cursor >= total) {
        if (!v.loop || total == 0) {
          v.playing = false;  // the game clock ends it; until then it is silent
          break;
        }
        v.cursor = 0;
      }
      const float g = (from + step * static_cast<float>(i + 1)) * master * kScale;
      const int16_t* s = data + v.cursor * ch;
      out[i * 2] += s[0] * g;
      // For mono, ch - 1 is 0, so both sides get the same sample.
      out[i * 2 + 1] += s[ch - 1] * g;
      ++v.cursor;
    }
    v.current = to;
  }
  // Voices add up and may pass full scale together, so the limit is applied once, to the sum.
  for (int i = 0; i < frames * kOutputChannels; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void AudioOutput::Callback(void* self, unsigned char* stream, int len) {
  // len is in bytes: 8192 / (4 * 2) = 1024 frames.
  static_cast<AudioOutput*>(self)->Mix(reinterpret_cast<float*>(stream),
                                       len / static_cast<int>(sizeof(float) * kOutputChannels));
}

void AudioOutput::SetPaused(bool paused) {
  if (device_) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

}  // namespace engine

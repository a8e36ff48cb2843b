/*
 * Plays a clip by remembering the clock time at which its position was zero; position and end are
 * computed from that, not asked of the audio device. A voice from AudioOutput is optional: calls
 * that change loop, gain or position are forwarded only while one is held. Play takes the voice,
 * and Stop gives it back, whether called directly, by Update at the clip's end, or on disable or
 * destroy.
 */
#include "engine/audio/AudioSource.h"

#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/CurrentWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
// Without a world there is no clock to ask, so the time reads 0.
double Now() { return CurrentWorld::Exists() ? CurrentWorld::clock().unscaledTime() : 0.0; }
}  // namespace

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  // Setting the same clip again leaves its playback running.
  if (clip == clip_) return;
  Stop();
  clip_ = std::move(clip);
}

void AudioSource::SetLoop(bool loop) {
  if (loop_ == loop) return;
  // Keep the position when a loop is switched off halfway through a later round.
  if (playing_ && loop_ && !loop && clip_) {
    // With a 2 s clip 5 s after the start, pos is 1 and the start moves to one second ago. Left
    // alone, the elapsed 5 s would exceed the length and the clip would count as ended at once.
    double pos = std::fmod(Elapsed(), clip_->lengthSeconds());
    startTime_ = Now() - pos;
  }
  loop_ = loop;
  if (voice_ >= 0) AudioOutput::Instance().SetLoop(voice_, loop);
}

void AudioSource::SetVolume(float volume) {
  if (std::isnan(volume)) volume = 0.0f;
  volume_ = std::fmin(std::fmax(volume, 0.0f), 1.0f);
  PushGain();
}

void AudioSource::SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group) {
  group_ = std::move(group);
  PushGain();
}

void AudioSource::Play() {
  if (!clip_) {
    Log::Warning("AudioSource on '" + gameObject()->name() + "': Play without a clip");
    return;
  }
  if (!gameObject()->activeInHierarchy() || !enabled()) {
    Log::Warning("AudioSource on '" + gameObject()->name() + "': cannot play while disabled");
    return;
  }
  // The source counts as playing even if no voice is free below; it then runs silently to its end
  // on the clock.
  playing_ = true;
  startTime_ = Now();
  auto& out = AudioOutput::Instance();
  // A restart reuses the voice already held, and a source that had none tries again.
  if (voice_ < 0) voice_ = out.Acquire();
  if (voice_ < 0)
    Log::Warning("Audio: all " + std::to_string(AudioOutput::kVoiceCount) + " voices busy; '" + clip_->name() +
                 "' plays silently");
  else out.Start(voice_, clip_, 0.0, loop_, EffectiveGain());
}

void AudioSource::Stop() {
  playing_ = false;
  ReleaseVoice();
}

double AudioSource::Elapsed() const { return Now() - startTime_; }

bool AudioSource::isPlaying() const {
  if (!playing_ || !clip_) return false;
  // A clip that has run out reads as stopped here at once, though its voice stays held until the
  // next Update.
  return loop_ || Elapsed() < clip_->lengthSeconds() - kEndTolerance;
}

float AudioSource::time() const {
  if (!isPlaying()) return 0.0f;
  double pos = Elapsed();
  if (loop_) pos = std::fmod(pos, clip_->lengthSeconds());
  return static_cast<float>(pos);
}

void AudioSource::SetTime(float seconds) {
  if (!clip_) return;
  double len = clip_->lengthSeconds();
  // NaN goes to the start and the rest is clamped: 9 on a 4 s clip gives 4, which ends a clip that
  // does not loop at the next Update.
  double pos = std::isnan(seconds) ? 0.0 : std::fmin(std::fmax(static_cast<double>(seconds), 0.0), len);
  // On a stopped source this has no lasting effect, since Play sets the start time anew.
  startTime_ = Now() - pos;
  if (voice_ >= 0) AudioOutput::Instance().Seek(voice_, pos);
}

float AudioSource::length() const { return clip_ ? clip_->length() : 0.0f; }

float AudioSource::EffectiveGain() const { return volume_ * (group_ ? group_->Gain() : 1.0f); }

void AudioSource::PushGain() {
  // Nothing is lost without a voice, because Play passes the current gain when it starts one.
  if (voice_ >= 0) AudioOutput::Instance().SetGain(voice_, EffectiveGain());
}

void AudioSource::ReleaseVoice() {
  if (voice_ < 0) return;
  AudioOutput::Instance().Release(voice_);
  // Clearing the index makes a second release do nothing, so Stop may be called repeatedly, as on
  // disable and then destroy.
  voice_ = -1;
}

void AudioSource::Update() {
  if (!playing_) return;
  if (!isPlaying()) {
    Stop();  // ended by itself
    return;
  }
  // Group faders may have moved since the last frame.
  PushGain();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

}  // namespace engine

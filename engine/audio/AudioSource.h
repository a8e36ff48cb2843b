// A component that plays one clip, once or in a loop, at a volume, through a mixer group. Its play
// position follows the game clock's unscaled time, so a clip ends at the same game time with or
// without an audio device; the sound itself is mixed by a borrowed AudioOutput voice.
#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"

namespace engine {

class AudioClip;
class AudioMixerGroup;

class AudioSource : public Component {
 public:
  // Less than a sample: absorbs rounding between the clock's sum of frame steps and the length.
  static constexpr double kEndTolerance = 1e-6;

  const std::shared_ptr<AudioClip>& clip() const { return clip_; }
  // A new clip stops the one playing; nullptr clears the source.
  void SetClip(std::shared_ptr<AudioClip> clip);
  bool loop() const { return loop_; }
  void SetLoop(bool loop);
  float volume() const { return volume_; }
  void SetVolume(float volume);  // clamped to [0, 1]
  const std::shared_ptr<AudioMixerGroup>& outputAudioMixerGroup() const { return group_; }
  void SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group);

  // Starts the clip from the beginning (again, when it plays already).
  void Play();
  void Stop();
  // Playing and not yet at the end of a non-looping clip.
  bool isPlaying() const;
  // Seconds into the clip (wrapped for loops); 0 when stopped.
  float time() const;
  void SetTime(float seconds);
  // Length of the clip in seconds, 0 without one.
  float length() const;
  // The gain the mixer applies: volume × the group's gain (the listener volume comes on top).
  float EffectiveGain() const;
  bool hasVoice() const { return voice_ >= 0; }

  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  double Elapsed() const;
  void ReleaseVoice();
  void PushGain();

  std::shared_ptr<AudioClip> clip_;
  std::shared_ptr<AudioMixerGroup> group_;
  float volume_ = 1.0f;
  bool loop_ = false;
  bool playing_ = false;
  double startTime_ = 0;  // unscaled clock time at position 0
  int voice_ = -1;
};

}  // namespace engine

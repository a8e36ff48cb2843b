// The real-time side of audio: a fixed pool of voices that sources borrow while they play, mixed
// into the device by SDL's audio callback. Without a device (headless) nothing is mixed, and since
// play positions follow the game clock (AudioSource), timing is the same either way.
#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

class AudioClip;

class AudioOutput {
 public:
  // Voices mixed at once; a source that finds none free plays on silently, still on time.
  static constexpr int kVoiceCount = 32;
  static constexpr int kDeviceBufferFrames = 1024;
  static constexpr int kOutputChannels = 2;

  // The run's output (engine/core/RunContext.h); closed when the run ends.
  static AudioOutput& Instance();

  // Opens the default device (window mode). False, with a log line, when there is none.
  bool Open();
  void Close();
  bool isOpen() const { return device_ != 0; }
  // Silences the device while the app is in the background; sources keep their places.
  void SetPaused(bool paused);

  // Main thread. A voice id is valid from Acquire until Release.
  int Acquire();  // -1 when all are busy
  void Release(int voice);
  void Start(int voice, std::shared_ptr<const AudioClip> clip, double startSeconds, bool loop, float gain);
  void SetGain(int voice, float gain);
  void SetLoop(int voice, bool loop);
  void Seek(int voice, double seconds);
  int voicesInUse() const;
  // The listener's volume over every voice (AudioListener), read by the device callback.
  float listenerVolume() const { return listenerVolume_.load(std::memory_order_relaxed); }
  void SetListenerVolume(float volume) { listenerVolume_.store(volume, std::memory_order_relaxed); }

  // Adds nothing but writes `frames` interleaved stereo samples: what the device callback runs.
  void Mix(float* out, int frames);

  ~AudioOutput();
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

 private:
  friend class RunContext;  // one per run, made there
  AudioOutput();
  struct Voice {
    bool inUse = false;
    bool playing = false;
    bool loop = false;
    bool fresh = false;  // first buffer: start at the target gain, no ramp
    std::shared_ptr<const AudioClip> clip;
    int64_t cursor = 0;
    float gain = 0;
    float current = 0;
  };
  static void Callback(void* self, unsigned char* stream, int len);

  mutable std::mutex mutex_;
  std::atomic<float> listenerVolume_{1.0f};
  std::vector<Voice> voices_;
  uint32_t device_ = 0;  // SDL_AudioDeviceID
  bool initedSubsystem_ = false;
};

}  // namespace engine

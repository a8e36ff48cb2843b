// A decoded sound (WAV or Ogg Vorbis): 16-bit samples at the output rate, mono or stereo, and the
// length in seconds that its source data gives, so timing never depends on an audio device.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  static constexpr int kOutputRate = 44100;

  // nullptr (with a log line) for missing files, unknown formats, corrupt or empty data.
  static std::shared_ptr<AudioClip> LoadFromFile(const std::string& file);
  static std::shared_ptr<AudioClip> LoadFromMemory(const void* data, size_t size, std::string name);
  // A built-in resource by its path without extension ("Sounds/Sfx/ui_click"); .ogg, then .wav.
  static std::shared_ptr<AudioClip> LoadFromResources(const std::string& path);
  // Interleaved 16-bit samples at any rate; channels 1 or 2.
  static std::shared_ptr<AudioClip> FromSamples(std::string name, int frequency, int channels,
                                                const std::vector<int16_t>& samples);

  const std::string& name() const { return name_; }
  float length() const { return static_cast<float>(lengthSeconds_); }
  double lengthSeconds() const { return lengthSeconds_; }
  int frequency() const { return frequency_; }       // of the source data
  int64_t samples() const { return sourceFrames_; }  // frames of the source data
  int channels() const { return channels_; }         // of the decoded data: 1 or 2
  // Decoded data at kOutputRate, interleaved.
  int64_t frames() const { return static_cast<int64_t>(data_.size()) / channels_; }
  const int16_t* data() const { return data_.data(); }

 private:
  static std::shared_ptr<AudioClip> Build(std::string name, int frequency, int sourceChannels, const int16_t* samples,
                                          int64_t frames);
  std::string name_;
  double lengthSeconds_ = 0;
  int frequency_ = kOutputRate;
  int64_t sourceFrames_ = 0;
  int channels_ = 1;
  std::vector<int16_t> data_;
};

}  // namespace engine

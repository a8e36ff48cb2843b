// One bus of a mixer: a named group in a tree ("Master/Sfx") with a volume fader in dB. A source
// routed to it is heard at the product of the gains on its way to the root.
#pragma once
#include <string>
#include <vector>

namespace engine {

class AudioMixer;

class AudioMixerGroup {
 public:
  AudioMixerGroup(AudioMixer* mixer, AudioMixerGroup* parent, std::string name, float volumeDb);

  const std::string& name() const { return name_; }
  // Names from the root down, joined by '/'.
  const std::string& path() const { return path_; }
  AudioMixerGroup* parent() const { return parent_; }
  AudioMixer* audioMixer() const { return mixer_; }
  float volumeDb() const { return volumeDb_; }
  void SetVolumeDb(float db);
  // Linear gain of this group and every group above it.
  float Gain() const;

 private:
  AudioMixer* mixer_;
  AudioMixerGroup* parent_;
  std::string name_;
  std::string path_;
  float volumeDb_;
};

}  // namespace engine

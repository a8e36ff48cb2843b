/*
 * Fixes a group's path at construction from its parent's, so the parent must exist first, and
 * works out gain from the current faders on each call.
 */
#include "engine/audio/AudioMixerGroup.h"

#include "engine/audio/AudioMixer.h"

namespace engine {

AudioMixerGroup::AudioMixerGroup(AudioMixer* mixer, AudioMixerGroup* parent, std::string name, float volumeDb)
    : mixer_(mixer), parent_(parent), name_(std::move(name)), volumeDb_(ClampDecibels(volumeDb)) {
  path_ = parent_ ? parent_->path() + "/" + name_ : name_;
}

void AudioMixerGroup::SetVolumeDb(float db) { volumeDb_ = ClampDecibels(db); }

// At -20 dB under a parent at -20 dB the gain is 0.1 * 0.1 = 0.01; one silent ancestor makes it 0.
float AudioMixerGroup::Gain() const {
  float gain = DecibelsToGain(volumeDb_);
  for (const AudioMixerGroup* g = parent_; g; g = g->parent_) gain *= DecibelsToGain(g->volumeDb_);
  return gain;
}

}  // namespace engine

#include "engine/audio/AudioListener.h"

#include <cmath>

#include "engine/audio/AudioOutput.h"

namespace engine {

// Kept by the run's output, whose device callback reads it.
float AudioListener::volume() { return AudioOutput::Instance().listenerVolume(); }

void AudioListener::SetVolume(float volume) {
  if (std::isnan(volume)) volume = 0.0f;
  AudioOutput::Instance().SetListenerVolume(std::fmin(std::fmax(volume, 0.0f), 1.0f));
}

}  // namespace engine

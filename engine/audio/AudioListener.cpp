#include "engine/audio/AudioListener.h"

#include <cmath>
#include <cstdio>

#include "engine/audio/AudioOutput.h"
#include "engine/core/Log.h"

namespace engine {

// Kept by the run's output, whose device callback reads it.
float AudioListener::volume() { return AudioOutput::Instance().listenerVolume(); }

void AudioListener::SetVolume(float volume) {
  if (std::isnan(volume)) volume = 0.0f;
  const float clamped = std::fmin(std::fmax(volume, 0.0f), 1.0f);
  // Said only on a change, so a run's log shows when the game went silent and came back.
  if (clamped == AudioOutput::Instance().listenerVolume()) return;
  AudioOutput::Instance().SetListenerVolume(clamped);
  char text[48];
  std::snprintf(text, sizeof text, "audio: listener volume %g", static_cast<double>(clamped));
  Log::Info(text);
}

}  // namespace engine

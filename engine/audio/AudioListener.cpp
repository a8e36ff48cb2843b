#include "engine/audio/AudioListener.h"

#include <atomic>
#include <cmath>

namespace engine {
namespace {
std::atomic<float> g_volume{1.0f};  // read by the audio thread
}

float AudioListener::volume() { return g_volume.load(std::memory_order_relaxed); }

void AudioListener::SetVolume(float volume) {
  if (std::isnan(volume)) volume = 0.0f;
  g_volume.store(std::fmin(std::fmax(volume, 0.0f), 1.0f), std::memory_order_relaxed);
}

}  // namespace engine

// The global listener volume: one factor over everything the app plays (ads mute through it).
#pragma once

namespace engine {

class AudioListener {
 public:
  static float volume();
  static void SetVolume(float volume);  // clamped to [0, 1]
};

}  // namespace engine

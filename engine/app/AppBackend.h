// One platform backend of a run (window or headless): the surface it asks for, what it starts
// once the world exists, how it drives frames, and what it stops before the world goes.
#pragma once
#include "engine/platform/Display.h"

namespace engine {

class AppBackend {
 public:
  virtual ~AppBackend() = default;
  // The surface of this backend at the run's size (0: the backend's default).
  virtual DisplayOptions Surface(int width, int height) const = 0;
  // The world and its services exist; the app is not set up yet.
  virtual void Start() = 0;
  // The app is set up and its first scene is not loaded yet.
  virtual void AttachInput() = 0;
  // Drives frames until the run ends; returns the exit code.
  virtual int Loop() = 0;
  // First thing on shutdown, while the world still exists.
  virtual void Stop() = 0;
};

}  // namespace engine

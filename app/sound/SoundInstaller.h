// Binds the sound services into the app context: saved settings, the manager on its own object,
// and the voice queue.
#pragma once
#include "engine/di/Container.h"

class SoundInstaller {
 public:
  explicit SoundInstaller(engine::di::Container& c) : _container(c) {}
  static void Install(engine::di::Container& c);
  void InstallBindings();

 private:
  engine::di::Container& _container;
};

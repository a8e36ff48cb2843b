// Contexts tie containers to the world: the app context lives for the whole run and is built when
// the first scene is built; each scene gets a child context from the installers its SceneContext
// lists, built after the scene's objects exist and before they wake, and disposed on unload.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/di/Container.h"

namespace engine::di {

using Installer = std::function<void(Container&)>;

// Placed in a scene by its builder: the scene-level installers (in order).
class SceneContext : public Component {
 public:
  std::vector<Installer> installers;
  Container* container() const { return container_.get(); }
  void SetContainer(std::unique_ptr<Container> c) { container_ = std::move(c); }

 private:
  std::unique_ptr<Container> container_;
};

// Drives both kinds of context from the world's scene events and frame hooks.
class ContextRunner {
 public:
  // `appInstaller` fills the app context the first time a scene is built.
  static void Attach(Installer appInstaller);
  // Disposes everything (app quit, or a test tearing down its world).
  static void Detach();
  static Container* AppContainer();
  static Container* SceneContainer();
  // The scene container when one exists, else the app container.
  static Container* Current();
};

}  // namespace engine::di

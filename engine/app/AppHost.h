// Runs the app on one platform backend: sets up storage, the display, the world and its engine
// services, hands the world to the app's set-up hook, lets the backend drive frames, and tears it
// all down in an order where every last hook still finds what it reaches.
#pragma once
#include <atomic>
#include <memory>

#include "engine/app/AppBackend.h"
#include "engine/app/RunSettings.h"
#include "engine/platform/Display.h"

namespace engine {

class PrefsStore;
class Renderer;
class World;

class AppHost {
 public:
  AppHost(const RunSettings& settings, const RunHooks& hooks);
  ~AppHost();
  AppHost(const AppHost&) = delete;
  AppHost& operator=(const AppHost&) = delete;

  // The whole run; returns the process's exit code.
  int Run();

  const RunSettings& settings() const { return settings_; }
  const RunHooks& hooks() const { return hooks_; }
  World& world() { return *world_; }
  Display& display() { return display_; }
  Renderer& renderer() { return *renderer_; }
  // Whether --frames or --seconds says the run is over after `frames` frames.
  bool LimitReached(long frames) const;

 private:
  void Shutdown();

  RunSettings settings_;
  RunHooks hooks_;
  std::unique_ptr<AppBackend> backend_;
  Display display_;
  std::unique_ptr<World> world_;
  std::unique_ptr<PrefsStore> prefs_;
  std::unique_ptr<Renderer> renderer_;
  bool running_ = false;  // from an open display until shutdown
  // The game time the log prefixes, copied once a frame: a line from another thread reads no world.
  std::atomic<double> logTime_{0};
};

// Runs the app as `settings` say, with the app's hooks; returns the process's exit code.
int RunApp(const RunSettings& settings, const RunHooks& hooks);

}  // namespace engine

// What one run of the app is given: the backend (window or headless), where its data lives, the
// screen, what drives a headless run and when it stops, and the hooks through which the app above
// the engine sets itself up.
#pragma once
#include <functional>
#include <optional>
#include <string>

namespace engine {

class World;

// Where a script's screenshots go when no folder is given.
constexpr const char* kDefaultScreenshotDir = "screenshots";

struct RunSettings {
  bool headless = false;      // the off-screen backend at fixed steps; else a window in real time
  std::string dataDir;        // empty: the default data folder
  std::string firstScene;     // the scene loaded first
  int width = 0, height = 0;  // 0: the backend's default size
  float dpi = 0;              // 0: the screen's default density
  bool logTime = false;       // every log line starts with the game time
  // Headless only.
  std::string scriptPath;         // input script to play; empty: none
  std::string screenshotDir;      // empty: kDefaultScreenshotDir for a script, none for a driver
  std::optional<long> frames;     // stop after this many frames
  std::optional<double> seconds;  // stop after this much game time
  // Both backends: where the longest frames of the run are reported at its end; empty: nowhere.
  std::string frameReport;
};

// What a headless run offers something that drives it in place of an input script.
class RunControl {
 public:
  virtual ~RunControl() = default;
  virtual World& world() = 0;
  // Whether the run was given a screenshot folder.
  virtual bool takesScreenshots() const = 0;
  // Saves this frame as NAME.png in the screenshot folder once it is drawn.
  virtual void Screenshot(const std::string& name) = 0;
  // The driver is done; the run goes on a couple of frames so the last requests finish.
  virtual void Finished() = 0;
};

struct RunHooks {
  // The screen's size and density are known; no world yet.
  std::function<void()> onScreen;
  // The world exists with prefs, input, UI, renderer and audio: register scenes and services.
  std::function<void(World&)> setup;
  // Headless only, after any input script: attach a player that drives the run.
  std::function<void(RunControl&)> driver;
  // Before the renderer and the world go: drop what set-up and the driver left behind.
  std::function<void()> teardown;
};

}  // namespace engine

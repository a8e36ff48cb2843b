// The headless backend: a hidden surface on the offscreen driver, no audio device, fixed 1/60 s
// steps, input from a script or an attached driver, screenshots, and the frame and time limits.
#pragma once
#include <csignal>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/AppBackend.h"
#include "engine/app/RunSettings.h"
#include "engine/input/InputScriptPlayer.h"

namespace engine {

class AppHost;

class HeadlessBackend : public AppBackend, public RunControl {
 public:
  static constexpr int kDefaultWidth = 1080;
  static constexpr int kDefaultHeight = 1920;
  // Frames a run goes on after its script or driver finished, so the last requests finish.
  static constexpr int kFramesAfterScript = 2;
  // Game time after which a run with nothing to end it stops anyway.
  static constexpr double kFallbackSeconds = 10;

  explicit HeadlessBackend(AppHost& host) : host_(host) {}

  DisplayOptions Surface(int width, int height) const override;
  // Sources keep time from the clock; there is no audio device to open. SIGINT and SIGTERM end
  // the loop cleanly, with exit code 128 + the signal.
  void Start() override;
  void AttachInput() override;
  int Loop() override;
  void Stop() override;

  World& world() override;
  bool takesScreenshots() const override;
  void Screenshot(const std::string& name) override;
  void Finished() override { scriptDone_ = true; }

 private:
  void MakeScreenshotDir();
  // Logs why the run cannot go on; the loop then ends it at once with code 1.
  void Fail(const std::string& why);
  void StartScript();

  AppHost& host_;
  std::unique_ptr<InputScriptPlayer> script_;
  bool driven_ = false;  // a driver was attached
  std::filesystem::path shotDir_;
  std::vector<std::filesystem::path> shots_;
  bool quit_ = false;
  bool scriptDone_ = false;
  struct sigaction savedSignals_[2]{};
  bool signalsInstalled_ = false;
  bool startFailed_ = false;
};

}  // namespace engine

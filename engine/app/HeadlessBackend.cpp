#include "engine/app/HeadlessBackend.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

#include "engine/app/AppHost.h"
#include "engine/core/FrameReport.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/net/Http.h"
#include "engine/platform/Application.h"
#include "engine/render/Renderer.h"

namespace fs = std::filesystem;

namespace engine {
namespace {
// The headless loop never reads SDL's events, so a signal is caught here and ends the loop.
volatile std::sig_atomic_t gStopSignal = 0;
constexpr int kStopSignals[] = {SIGINT, SIGTERM};

extern "C" void OnStopSignal(int sig) { gStopSignal = sig; }

const char* SignalName(int sig) { return sig == SIGINT ? "SIGINT" : sig == SIGTERM ? "SIGTERM" : "a signal"; }
}  // namespace

void HeadlessBackend::Start() {
  gStopSignal = 0;
  for (size_t i = 0; i < std::size(kStopSignals); ++i) {
    struct sigaction sa {};
    sa.sa_handler = OnStopSignal;
    sigemptyset(&sa.sa_mask);
    sigaction(kStopSignals[i], &sa, &savedSignals_[i]);
  }
  signalsInstalled_ = true;
}

void HeadlessBackend::Stop() {
  script_.reset();
  if (!signalsInstalled_) return;
  for (size_t i = 0; i < std::size(kStopSignals); ++i) sigaction(kStopSignals[i], &savedSignals_[i], nullptr);
  signalsInstalled_ = false;
}

DisplayOptions HeadlessBackend::Surface(int width, int height) const {
  return width > 0 ? DisplayOptions::Offscreen(width, height)
                   : DisplayOptions::Offscreen(kDefaultWidth, kDefaultHeight);
}

World& HeadlessBackend::world() { return host_.world(); }

bool HeadlessBackend::takesScreenshots() const { return !host_.settings().screenshotDir.empty(); }

void HeadlessBackend::MakeScreenshotDir() {
  const std::string& dir = host_.settings().screenshotDir;
  shotDir_ = dir.empty() ? fs::path(kDefaultScreenshotDir) : fs::path(dir);
  std::error_code ec;
  fs::create_directories(shotDir_, ec);
  if (ec || !fs::is_directory(shotDir_, ec))
    Fail("screenshot folder " + shotDir_.string() + ": " + (ec ? ec.message() : "not a folder"));
}

void HeadlessBackend::Fail(const std::string& why) {
  Log::Error("headless run: " + why + "; stopping");
  startFailed_ = true;
}

void HeadlessBackend::Screenshot(const std::string& name) {
  fs::path p = shotDir_ / (name + ".png");
  // An old file of that name goes first, so afterwards a file there means this run wrote it.
  std::error_code ec;
  fs::remove(p, ec);
  host_.renderer().RequestScreenshot(p.string());
  shots_.push_back(p);
}

void HeadlessBackend::StartScript() {
  MakeScreenshotDir();
  World& w = host_.world();
  InputScriptPlayer::Callbacks cb;
  cb.onScreenshot = [this](const std::string& name) { Screenshot(name); };
  cb.onPause = [&w] { w.SetApplicationPause(true); };
  cb.onResume = [&w] { w.SetApplicationPause(false); };
  cb.onQuit = [this] { quit_ = true; };
  cb.onFinished = [this] { scriptDone_ = true; };
  InputScript script = InputScript::Load(host_.settings().scriptPath);
  if (!script.readable()) Fail("cannot read the script " + host_.settings().scriptPath);
  script_ = std::make_unique<InputScriptPlayer>(std::move(script), cb);
  script_->Attach(w);
}

void HeadlessBackend::AttachInput() {
  if (!host_.settings().scriptPath.empty()) StartScript();
  if (host_.hooks().driver) {
    // A driver's screenshots are only taken when a folder was given: it also runs in tests that need none.
    if (takesScreenshots()) MakeScreenshotDir();
    driven_ = true;
    host_.hooks().driver(*this);
  }
}

int HeadlessBackend::Loop() {
  World& world = host_.world();
  const RunSettings& s = host_.settings();
  long frames = 0;
  int after = -1;
  double fallbackSeconds = 0;
  // Without a script or a limit a headless run would never end.
  if (!script_ && !driven_ && !s.frames && !s.seconds) {
    Log::Warning("headless run without --script, --frames or --seconds: stopping after 10 s");
    fallbackSeconds = kFallbackSeconds;
  }
  int rc = 0;
  if (startFailed_) return 1;
  while (!quit_) {
    if (int sig = gStopSignal) {
      Log::Warning(std::string("headless run: stopped by ") + SignalName(sig));
      rc = 128 + sig;
      break;
    }
    FrameReport::BeginFrame();
    auto frameStart = std::chrono::steady_clock::now();
    world.Step(kFixedHeadlessStep);
    {
      FrameReport::Scope work("present");
      host_.display().Present();
    }
    // A server answers in real time: while it is awaited a step lasts as long as the time it
    // stands for, so what arrives by a given game time does not depend on the machine's speed.
    if (net::Http::InFlight() > 0)
      std::this_thread::sleep_until(frameStart + std::chrono::duration<double>(kFixedHeadlessStep));
    FrameReport::EndFrame(world.activeSceneName());
    ++frames;
    if (Application::IsQuitRequested()) {
      rc = Application::ExitCode();
      break;
    }
    if (host_.LimitReached(frames)) break;
    if (fallbackSeconds > 0 && world.clock().time() >= fallbackSeconds) break;
    if (scriptDone_ && after < 0) after = kFramesAfterScript;
    if (after >= 0 && after-- == 0) break;
  }
  // A screenshot asked for in the very last frame still gets written.
  if (host_.renderer().pendingScreenshots() > 0) {
    world.Step(kFixedHeadlessStep);
    ++frames;
  }
  std::printf("headless run: %ld frames, %.2f s of game time\n", frames, world.clock().time());
  size_t written = 0;
  for (const fs::path& p : shots_) {
    std::error_code ec;
    if (fs::is_regular_file(p, ec)) ++written;
  }
  std::error_code ec;
  std::string dir = fs::absolute(shotDir_, ec).string();
  if (written > 0) std::printf("screenshots (%zu) in %s\n", written, dir.c_str());
  std::fflush(stdout);
  if (written < shots_.size()) {
    Log::Error("headless run: " + std::to_string(shots_.size() - written) + " of " + std::to_string(shots_.size()) +
               " screenshots could not be written to " + dir);
    if (rc == 0) rc = 1;
  }
  return rc;
}

}  // namespace engine

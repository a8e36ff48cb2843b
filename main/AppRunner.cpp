#include "main/AppRunner.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include "app/device/DeviceScreen.h"
#include "app/input/InputBlockManager.h"
#include "app/platform/AppPlatform.h"
#include "composition/GameSetup.h"
#include "composition/GlobalInstaller.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/di/Context.h"
#include "engine/input/Input.h"
#include "engine/input/InputScriptPlayer.h"
#include "engine/input/SdlInputSource.h"
#include "engine/platform/Display.h"
#include "engine/platform/PlayerSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PrefsStore.h"
#include "engine/storage/Resources.h"
#include "engine/uikit/UIManager.h"
#include "game/autoplay/AutoPlayer.h"

namespace fs = std::filesystem;

namespace {
constexpr const char* kDefaultScreenshotDir = "screenshots";
constexpr int kHeadlessWidth = 1080;
constexpr int kHeadlessHeight = 1920;
// Frames a headless run goes on after its script ended, so the last requests finish.
constexpr int kFramesAfterScript = 2;
constexpr int kPausedPollMs = 50;

fs::path ResourcesBesideExecutable() {
  char* base = SDL_GetBasePath();
  if (!base) return {};
  fs::path p = fs::path(base) / "resources";
  SDL_free(base);
  return fs::is_directory(p) ? p : fs::path{};
}

class Run {
 public:
  explicit Run(const AppOptions& o) : options_(o) {}

  int Start() {
    Common::AppPlatform::Set(options_.platform == "ios" ? Common::RuntimePlatform::IPhonePlayer
                                                        : Common::RuntimePlatform::Android);
    Common::AppPlatform::SetDebugBuild(options_.debugBuild);
    if (fs::path res = ResourcesBesideExecutable(); !res.empty()) engine::Resources::SetRoot(res);
    if (!options_.dataDir.empty()) engine::DataFolder::SetPath(options_.dataDir);
    std::error_code ec;
    fs::create_directories(engine::DataFolder::Path(), ec);
    if (ec) engine::Log::Error("data folder " + engine::DataFolder::Path().string() + ": " + ec.message());

    engine::DisplayOptions display;
    display.headless = options_.headless;
    if (options_.headless) {
      display.width = kHeadlessWidth;
      display.height = kHeadlessHeight;
    }
    if (options_.width > 0) {
      display.width = options_.width;
      display.height = options_.height;
    }
    if (!display_.Init(display)) {
      engine::Log::Error("no display could be opened; giving up");
      return 1;
    }
    engine::Log::Info("display: " + display_.pathName() + " on " + display_.videoDriver() + ", " +
                      std::to_string(display_.width()) + "x" + std::to_string(display_.height()));

    ApplyDeviceProfile();
    world_ = std::make_unique<engine::World>();
    prefs_ = std::make_unique<engine::PrefsStore>(engine::DataFolder::Path());
    prefs_->AttachTo(*world_);
    engine::Input::Install(*world_);
    engine::UIManager::Install(*world_);
    InputBlockManager::SetToolkitFlagSink([](bool on) { engine::UIManager::SetInputEnabled(on); });
    renderer_ = std::make_unique<engine::Renderer>(*world_, display_);
    // Headless runs have no audio device; sources still keep time from the clock.
    if (!options_.headless) engine::AudioOutput::Instance().Open();
    game::Setup(*world_);

    if (options_.headless && !options_.scriptPath.empty()) StartScript();
    if (options_.headless && options_.autoplay) StartAutoplay();
    std::string first = options_.scene.empty() ? "Logo" : options_.scene;
    if (!world_->LoadScene(first)) {
      engine::Log::Error("no scene '" + first + "'");
      Shutdown();
      return 1;
    }
    int rc = options_.headless ? LoopHeadless() : LoopWindow();
    Shutdown();
    return rc;
  }

 private:
  void ApplyDeviceProfile() {
    engine::Screen::SetSize(display_.width(), display_.height());
    if (options_.dpi > 0) engine::Screen::SetDpi(options_.dpi);
    if (options_.safeAreaInsets) {
      auto [l, b, r, t] = *options_.safeAreaInsets;
      float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
      Common::DeviceScreen::SetSafeArea(engine::Rect{l, b, std::max(0.0f, w - l - r), std::max(0.0f, h - b - t)});
    }
    if (options_.orientation == "portrait") Common::DeviceScreen::SetOrientation(Common::ScreenOrientation::Portrait);
    if (options_.orientation == "landscape")
      Common::DeviceScreen::SetOrientation(Common::ScreenOrientation::LandscapeLeft);
  }

  void MakeScreenshotDir() {
    shotDir_ = options_.screenshotDir.empty() ? fs::path(kDefaultScreenshotDir) : fs::path(options_.screenshotDir);
    std::error_code ec;
    fs::create_directories(shotDir_, ec);
    if (ec) engine::Log::Error("screenshot folder " + shotDir_.string() + ": " + ec.message());
  }

  void Screenshot(const std::string& name) {
    fs::path p = shotDir_ / (name + ".png");
    renderer_->RequestScreenshot(p.string());
    shots_.push_back(p);
  }

  // Screenshots only when asked for: the autoplay also runs in tests that need none.
  void StartAutoplay() {
    const bool shots = !options_.screenshotDir.empty();
    if (shots) MakeScreenshotDir();
    game::AutoPlayer::Callbacks cb;
    if (shots) {
      cb.onSceneShown = [this](const std::string& scene) {
        Screenshot(std::to_string(++autoplayShots_) + "-" + scene);
      };
    }
    cb.onFinished = [this] { scriptDone_ = true; };
    autoplay_ = std::make_unique<game::AutoPlayer>(cb);
    autoplay_->Attach(*world_);
  }

  void StartScript() {
    MakeScreenshotDir();
    engine::InputScriptPlayer::Callbacks cb;
    cb.onScreenshot = [this](const std::string& name) { Screenshot(name); };
    cb.onPause = [this] { world_->SetApplicationPause(true); };
    cb.onResume = [this] { world_->SetApplicationPause(false); };
    cb.onQuit = [this] { quit_ = true; };
    cb.onFinished = [this] { scriptDone_ = true; };
    script_ = std::make_unique<engine::InputScriptPlayer>(engine::InputScript::Load(options_.scriptPath), cb);
    script_->Attach(*world_);
  }

  bool LimitReached(long frames) const {
    if (options_.frames && frames >= *options_.frames) return true;
    if (options_.seconds && world_->clock().time() + 1e-9 >= *options_.seconds) return true;
    return false;
  }

  int LoopHeadless() {
    long frames = 0;
    int after = -1;
    // Without a script or a limit a headless run would never end.
    if (!script_ && !autoplay_ && !options_.frames && !options_.seconds) {
      engine::Log::Warning("headless run without --script, --frames or --seconds: stopping after 10 s");
      fallbackSeconds_ = 10;
    }
    while (!quit_) {
      world_->Step(engine::kFixedHeadlessStep);
      display_.Present();
      ++frames;
      if (LimitReached(frames)) break;
      if (fallbackSeconds_ > 0 && world_->clock().time() >= fallbackSeconds_) break;
      if (scriptDone_ && after < 0) after = kFramesAfterScript;
      if (after >= 0 && after-- == 0) break;
    }
    // A screenshot asked for in the very last frame still gets written.
    if (renderer_->pendingScreenshots() > 0) {
      world_->Step(engine::kFixedHeadlessStep);
      ++frames;
    }
    std::printf("headless run: %ld frames, %.2f s of game time\n", frames, world_->clock().time());
    if (!shots_.empty()) {
      std::printf("screenshots (%zu) in %s\n", shots_.size(), fs::absolute(shotDir_).string().c_str());
    }
    std::fflush(stdout);
    return 0;
  }

  int LoopWindow() {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    long frames = 0;
    while (!quit_) {
      SDL_Event e;
      while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) quit_ = true;
        if (e.type == SDL_WINDOWEVENT) {
          if (e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_HIDDEN) Pause(true);
          if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN) Pause(false);
        }
        if (e.type == SDL_APP_WILLENTERBACKGROUND) Pause(true);
        if (e.type == SDL_APP_DIDENTERFOREGROUND) Pause(false);
        display_.HandleEvent(e);
        sdlInput_.HandleEvent(e);
      }
      auto now = Clock::now();
      double dt = std::chrono::duration<double>(now - last).count();
      last = now;
      // A phone app in the background gets no frames; it carries on where it was.
      if (world_->applicationPaused()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(kPausedPollMs));
        continue;
      }
      world_->Step(dt);
      display_.Present();
      ++frames;
      if (LimitReached(frames)) break;
      int fps = engine::PlayerSettings::targetFrameRate();
      if (fps > 0) {
        auto next = now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
        if (Clock::now() < next) std::this_thread::sleep_until(next);
      }
    }
    return 0;
  }

  void Pause(bool paused) {
    if (paused == world_->applicationPaused()) return;
    world_->SetApplicationPause(paused);
    engine::AudioOutput::Instance().SetPaused(paused);
  }

  void Shutdown() {
    if (world_) world_->Quit();
    if (prefs_) prefs_->Save();
    script_.reset();
    autoplay_.reset();
    InputBlockManager::SetToolkitFlagSink(nullptr);
    renderer_.reset();
    prefs_.reset();
    // Objects go first, while the services their last hooks reach still exist; then the services.
    world_.reset();
    engine::di::ContextRunner::Detach();
    engine::AudioOutput::Instance().Close();
    display_.Shutdown();
  }

  AppOptions options_;
  engine::Display display_;
  engine::SdlInputSource sdlInput_;
  std::unique_ptr<engine::World> world_;
  std::unique_ptr<engine::PrefsStore> prefs_;
  std::unique_ptr<engine::Renderer> renderer_;
  std::unique_ptr<engine::InputScriptPlayer> script_;
  std::unique_ptr<game::AutoPlayer> autoplay_;
  int autoplayShots_ = 0;
  fs::path shotDir_;
  std::vector<fs::path> shots_;
  bool quit_ = false;
  bool scriptDone_ = false;
  double fallbackSeconds_ = 0;
};
}  // namespace

int RunApp(const AppOptions& options) {
  Run run(options);
  return run.Start();
}

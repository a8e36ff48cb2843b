#include "engine/app/AppHost.h"

#include <SDL.h>

#include <filesystem>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/adview/AdPlaceholder.h"
#include "engine/app/HeadlessBackend.h"
#include "engine/app/WindowBackend.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/BackgroundJobs.h"
#include "engine/core/FrameReport.h"
#include "engine/core/Log.h"
#include "engine/core/RunContext.h"
#include "engine/core/World.h"
#include "engine/di/Context.h"
#include "engine/input/Input.h"
#include "engine/net/Http.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PrefsStore.h"
#include "engine/storage/Resources.h"
#include "engine/uikit/UIManager.h"

namespace fs = std::filesystem;

namespace engine {
namespace {
fs::path ResourcesBesideExecutable() {
  char* base = SDL_GetBasePath();
  if (!base) return {};
  fs::path p = fs::path(base) / "resources";
  SDL_free(base);
  return fs::is_directory(p) ? p : fs::path{};
}

// Pictures and paint buffers are megabytes each and come and go with scenes. glibc raises its
// mmap threshold after the first such free, and later ones then stay in the heap as holes the
// process keeps; a fixed threshold hands every big buffer back when it is freed.
// Before every other hook, so all of a frame's lines carry that frame's time.
constexpr int kLogTimeHookOrder = -1000;

void KeepBigBuffersOutOfTheHeap() {
#if defined(__GLIBC__)
  constexpr int kBigBufferBytes = 512 * 1024;
  if (mallopt(M_MMAP_THRESHOLD, kBigBufferBytes) != 1) Log::Warning("app: could not set the mmap threshold");
#endif
}
}  // namespace

AppHost::AppHost(const RunSettings& settings, const RunHooks& hooks) : settings_(settings), hooks_(hooks) {
  if (settings_.logTime) Log::SetTimeSource([this] { return logTime_.load(std::memory_order_relaxed); });
  if (settings_.headless) backend_ = std::make_unique<HeadlessBackend>(*this);
  else backend_ = std::make_unique<WindowBackend>(*this);
}

AppHost::~AppHost() {
  Shutdown();
  if (settings_.logTime) Log::SetTimeSource(nullptr);
}

int AppHost::Run() {
  if (fs::path res = ResourcesBesideExecutable(); !res.empty()) Resources::SetRoot(res);
  if (!settings_.dataDir.empty()) DataFolder::SetPath(settings_.dataDir);
  std::error_code ec;
  fs::create_directories(DataFolder::Path(), ec);
  if (ec) Log::Error("data folder " + DataFolder::Path().string() + ": " + ec.message());

  if (!display_.Init(backend_->Surface(settings_.width, settings_.height))) {
    Log::Error("no display could be opened; giving up");
    return 1;
  }
  running_ = true;
  if (!settings_.frameReport.empty()) FrameReport::Enable(true);
  // A window's frames follow real time anyway, so it only asks whether a result is there; a
  // headless run keeps waiting for it, so its frames never depend on how fast a worker is.
  if (!settings_.headless) BackgroundJobs::Current().SetWaitForResults(false);

  Screen::SetSize(display_.width(), display_.height());
  if (settings_.dpi > 0) Screen::SetDpi(settings_.dpi);
  if (hooks_.onScreen) hooks_.onScreen();
  world_ = std::make_unique<World>();
  if (settings_.logTime)
    world_->AddFrameHook(
        FramePhase::EarlyUpdate, [this] { logTime_.store(world_->clock().time(), std::memory_order_relaxed); },
        kLogTimeHookOrder);
  // Time limits of requests run on the game's unscaled clock, which a headless run paces to real
  // time while a transfer is in flight.
  net::Http::SetClock([this] { return world_->clock().unscaledTime(); });
  net::Http::Install(*world_);
  prefs_ = std::make_unique<PrefsStore>(DataFolder::Path());
  prefs_->AttachTo(*world_);
  Input::Install(*world_);
  UIManager::Install(*world_);
  renderer_ = std::make_unique<Renderer>(*world_, display_);
  // The ad SDK's own card and banner strip, over whatever the app draws.
  adview::AdPlaceholder::Install(*world_);
  backend_->Start();
  if (hooks_.setup) hooks_.setup(*world_);
  backend_->AttachInput();

  if (!world_->LoadScene(settings_.firstScene)) {
    Log::Error("no scene '" + settings_.firstScene + "'");
    Shutdown();
    return 1;
  }
  int rc = backend_->Loop();
  Shutdown();
  return rc;
}

bool AppHost::LimitReached(long frames) const {
  if (settings_.frames && frames >= *settings_.frames) return true;
  if (settings_.seconds && world_->clock().time() + 1e-9 >= *settings_.seconds) return true;
  return false;
}

void AppHost::Shutdown() {
  if (!running_) return;
  running_ = false;
  world_->Quit();
  if (!settings_.frameReport.empty()) FrameReport::Write(settings_.frameReport);
  prefs_->Save();
  backend_->Stop();
  if (hooks_.teardown) hooks_.teardown();
  // Work still in flight (a part's save) finishes before anything goes.
  if (BackgroundJobs* jobs = RunContext::Current().find<BackgroundJobs>()) jobs->WaitIdle();
  // No request answers into a world that is going.
  net::Http::CancelAll();
  net::Http::SetClock(nullptr);
  renderer_.reset();
  prefs_.reset();
  // Objects go first, while the services their last hooks reach still exist; then the services.
  world_.reset();
  di::ContextRunner::Detach();
  // Joined before the audio and display go; a decode still queued is dropped.
  RunContext::Current().erase<BackgroundJobs>();
  AudioOutput::Instance().Close();
  display_.Shutdown();
}

int RunApp(const RunSettings& settings, const RunHooks& hooks) {
  // The host first: with --log-time even the first line carries the time.
  AppHost host(settings, hooks);
  KeepBigBuffersOutOfTheHeap();
  return host.Run();
}

}  // namespace engine

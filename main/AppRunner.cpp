#include "main/AppRunner.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "app/device/DeviceScreen.h"
#include "app/input/InputBlockManager.h"
#include "app/platform/AppPlatform.h"
#include "app/random/Random.h"
#include "composition/GameSetup.h"
#include "content/loader/ContentDomain.h"
#include "engine/app/AppHost.h"
#include "engine/core/Log.h"
#include "engine/core/RunContext.h"
#include "engine/core/WallClock.h"
#include "engine/core/World.h"
#include "engine/di/Context.h"
#include "engine/net/Http.h"
#include "engine/platform/DeviceLocale.h"
#include "engine/platform/NetworkReachability.h"
#include "engine/render/Screen.h"
#include "engine/sdk/AdSdk.h"
#include "engine/sdk/AnalyticsSdk.h"
#include "engine/sdk/LocalNotifications.h"
#include "engine/uikit/UIManager.h"
#include "game/autoplay/AutoPlayer.h"

namespace {
constexpr const char* kFirstScene = "Logo";
constexpr uint32_t kHeadlessSeed = 1;

engine::RunSettings SettingsFrom(const AppOptions& o) {
  engine::RunSettings s;
  s.headless = o.headless;
  s.dataDir = o.dataDir;
  s.firstScene = o.scene.empty() ? kFirstScene : o.scene;
  s.width = o.width;
  s.height = o.height;
  s.dpi = o.dpi;
  s.logTime = o.logTime;
  // The script is passed on for headless runs alone; with a window, --script has no effect.
  if (o.headless) s.scriptPath = o.scriptPath;
  s.screenshotDir = o.screenshotDir;
  s.frames = o.frames;
  s.seconds = o.seconds;
  s.frameReport = o.frameReport;
  return s;
}

// Reads the screen's size, so it runs from the onScreen hook and not with the settings at the top
// of RunApp.
void ApplyDeviceProfile(const AppOptions& o) {
  if (o.safeAreaInsets) {
    auto [l, b, r, t] = *o.safeAreaInsets;
    float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    // Turns edge insets into a rectangle of origin and size: on a 1080x1920 screen, 0,34,0,20
    // becomes origin (0, 34) and size 1080x1866. Insets larger than the screen give a size of 0,
    // not a negative one.
    Common::DeviceScreen::SetSafeArea(engine::Rect{l, b, std::max(0.0f, w - l - r), std::max(0.0f, h - b - t)});
  }
  // Without --orientation the text is empty, neither line matches, and the reported orientation is
  // left as it is.
  if (o.orientation == "portrait") Common::DeviceScreen::SetOrientation(Common::ScreenOrientation::Portrait);
  if (o.orientation == "landscape") Common::DeviceScreen::SetOrientation(Common::ScreenOrientation::LandscapeLeft);
}

// The built-in player: one screenshot per scene it settles in, when a folder was given.
void AttachAutoplay(engine::RunControl& run, std::unique_ptr<game::AutoPlayer>& player) {
  game::AutoPlayer::Callbacks cb;
  if (run.takesScreenshots()) {
    // The counter lives inside the lambda, hence `mutable`. Its number leads the name, as in
    // "1-Logo", so a scene shown twice gets two different names.
    cb.onSceneShown = [&run, shots = 0](const std::string& scene) mutable {
      run.Screenshot(std::to_string(++shots) + "-" + scene);
    };
  }
  cb.onFinished = [&run] { run.Finished(); };
  player = std::make_unique<game::AutoPlayer>(cb);
  player->Attach(run.world());
}
}  // namespace

int ListScenes() {
  // Registration only: no display, no scene built, nothing saved.
  engine::RunScope run;
  int rc = 0;
  {
    engine::World world;
    game::RegisterScenesAndTemplates();
    for (const std::string& name : world.SceneNames()) std::printf("%s\n", name.c_str());
    // printf may only fill a buffer, so a failed write can surface as late as the flush; it then
    // becomes exit code 1.
    if (std::fflush(stdout) != 0) rc = 1;
  }
  return rc;
}

int RunApp(const AppOptions& options) {
  Common::AppPlatform::Set(options.platform == "ios" ? Common::RuntimePlatform::IPhonePlayer
                                                     : Common::RuntimePlatform::Android);
  Common::AppPlatform::SetDebugBuild(options.debugBuild);
  if (!options.locale.empty()) engine::DeviceLocale::Set(options.locale);
  if (options.offline) engine::NetworkReachability::SetForced(false);
  // A headless run's dates move with its game time, from --now or the real start.
  if (options.headless) {
    // ParseAppOptions has already refused a malformed --now, so the fallback to the system clock
    // serves runs that did not give one.
    auto start = engine::WallClock::ParseLocal(options.now);
    engine::WallClock::SetStart(start ? *start : std::chrono::system_clock::now());
  } else if (!options.now.empty()) {
    engine::Log::Warning("--now applies to headless runs; a window reads the real clock");
  }
  engine::sdk::AnalyticsSdk::Configure(options.analyticsDelay.value_or(engine::sdk::AnalyticsSdk::kDefaultReadyDelay),
                                       options.analyticsFail);
  if (options.openedFromNotification) engine::sdk::LocalNotifications::SetOpenedFrom(options.openedFromNotification);
  engine::net::Http::Configure({options.contentConnectTo, options.contentCa});
  if (!options.sdkScript.empty()) engine::sdk::AdSdk::LoadScript(options.sdkScript);
  if (!options.sdkLog.empty()) engine::sdk::AdSdk::SetLogFile(options.sdkLog);
  if (!options.contentDomain.empty()) ZLK::Loader::ContentDomain::Set(options.contentDomain);
  // Identical headless runs pick the same voices; a window stays seeded from the clock.
  if (options.seed) Common::Random::SetSeed(*options.seed);
  else if (options.headless) Common::Random::SetSeed(kHeadlessSeed);

  // Declared here because two hooks share it by reference: the driver creates the player and the
  // teardown drops it. It has to outlive engine::RunApp, as does `options`, which onScreen also
  // holds by reference.
  std::unique_ptr<game::AutoPlayer> autoplay;
  engine::RunHooks hooks;
  hooks.onScreen = [&options] { ApplyDeviceProfile(options); };
  hooks.setup = [](engine::World& world) {
    // Passes the app's input-block flag on to the UI toolkit. The sink is installed before
    // game::Setup, so flags set during the setup have somewhere to go.
    InputBlockManager::SetToolkitFlagSink([](bool on) { engine::UIManager::SetInputEnabled(on); });
    game::Setup(world);
  };
  if (options.headless && options.autoplay)
    hooks.driver = [&autoplay](engine::RunControl& run) { AttachAutoplay(run, autoplay); };
  // Undoes what the other hooks set up: the player goes while the engine is still in its teardown,
  // not when this function returns, and the static sink is cleared so that it does not outlast the
  // run.
  hooks.teardown = [&autoplay] {
    autoplay.reset();
    InputBlockManager::SetToolkitFlagSink(nullptr);
  };
  return engine::RunApp(SettingsFrom(options), hooks);
}

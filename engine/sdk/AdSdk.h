// The shared core of the ad network stand-ins. Like a real ad SDK it initialises asynchronously
// (a load asked before that waits for it), and it answers loads and shows as a script says, per
// network, ad type and placement: fill, no-fill, error or silence, after a delay of unscaled game
// seconds, on an SDK worker thread or on the main thread. A shown full-screen ad pauses the app until
// it closes, as an Android activity over the game does. Every call and callback is one tab-separated line in the log
// file:
//   <unscaled time>  <thread>  call|callback  <what>  <network>  <type>  <placement>  [detail]
// where the thread is "main" or "sdk-<n>". Kept per run (engine/core/RunContext.h).
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine::sdk {

// Interrupted: the ad loads as a fill, and once shown it opens, then fails instead of closing.
enum class AdOutcome { Fill, NoFill, Error, Silent, Interrupted };
enum class AdCallbackThread { Worker, Main };

// One line of the script; "*" matches anything. The first matching rule wins; with none, a fill at
// once on a worker.
struct AdScriptRule {
  std::string network = "*";
  std::string adType = "*";
  std::string placement = "*";
  AdOutcome outcome = AdOutcome::Fill;
  double delay = 0;
  AdCallbackThread thread = AdCallbackThread::Worker;
};

enum class AdShowEvent { Opened, Rewarded, Closed, Failed };

// An ad on the screen now, for the SDK's own view to draw (engine/adview). Times are unscaled game
// seconds; a full-screen ad closes at `closesAt`.
struct AdOnScreen {
  std::string network;
  std::string adType;
  std::string placement;
  double shownAt = 0;
  double closesAt = 0;
};

class AdSdk {
 public:
  static constexpr int kWorkers = 3;
  static constexpr double kMaxDelay = 3600;

  // Reads {"init_delay": S, "rules": [{"network", "type", "placement", "outcome":
  // "fill|nofill|error|silent|interrupted", "delay", "thread": "worker|main"}]}. A broken file or rule is one log line
  // and is left out.
  static bool LoadScript(const std::string& path);
  static void SetScript(double initDelay, std::vector<AdScriptRule> rules);
  // Where the call log goes; none by default.
  static void SetLogFile(const std::string& path);
  // In the app a worker's callback has finished before the frame that started it goes on, so
  // headless runs repeat exactly; tests of thread hand-offs turn this off.
  static void SetWaitForCallbacks(bool wait);

  // `detail` (the network's own init arguments) goes into the call's log line.
  static void Init(const std::string& network, std::function<void()> done, const std::string& detail = "");
  static bool IsInitialized(const std::string& network);
  // `done` gets the outcome (never Silent: a silent load calls nothing) and an error text.
  static void Load(const std::string& network, const std::string& adType, const std::string& placement,
                   std::function<void(AdOutcome, const std::string& error)> done);
  // A fill opens, rewards (rewarded ads) and closes after the rule's delay; an interrupted one
  // opens and fails after the delay, with no reward and no close; anything else fails at once.
  static void Show(const std::string& network, const std::string& adType, const std::string& placement,
                   std::function<void(AdShowEvent)> events);
  static bool FullScreenShowing();
  static bool BannerShowing();
  // A banner whose show filled is on the screen until hidden here; shown again, it is the last one.
  static void SetBannerShown(bool shown);
  // A network's own banner view on the screen or off it, from any thread: a view that puts itself
  // up as it loads is on the screen until it is hidden, whoever asked. `view` only tells views apart.
  static void SetBannerViewOnScreen(const void* view, const std::string& network, const std::string& placement,
                                    bool onScreen);
  // What the SDK's view draws: the full-screen ad up now, and the banner on the screen now (the
  // banner view put up last while any is up, else empty names for a banner marked shown that no
  // show put up). Main thread only.
  static std::optional<AdOnScreen> FullScreenAd();
  static std::optional<AdOnScreen> ShownBanner();

  // For the network stand-ins built on this core: a line of their own in the call log ("call",
  // "callback" or "note"), and the script rule that answers a placement.
  static void Record(const std::string& kind, const std::string& what, const std::string& network,
                     const std::string& type, const std::string& placement, const std::string& detail = "");
  static AdScriptRule RuleFor(const std::string& network, const std::string& type, const std::string& placement);

  // Blocks until every worker callback handed off so far has run.
  static void WaitIdle();
  // "main" or "sdk-<n>" for the calling thread.
  static std::string ThreadName();
  static const char* OutcomeName(AdOutcome outcome);
};

}  // namespace engine::sdk

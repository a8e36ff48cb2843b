/*
 * Plays ad networks from a script: a load or show is logged, matched to a rule, held back for the
 * rule's delay and answered through a callback. After does the waiting with a frame hook on the
 * world's clock, and Deliver then picks the main thread or a worker. Loads asked before their
 * network is initialised wait in a list that Init empties. The state is one AdSdkState per run
 * context; its locks cover the log, the banner views and the job queues, so calls that touch the
 * other fields need to stay on one thread.
 */
#include "engine/sdk/AdSdk.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/core/RunContext.h"
#include "engine/core/World.h"

namespace engine::sdk {
namespace {

// 0 on threads that are not workers; Loop sets it from 1 up and ThreadName reads it.
thread_local int tWorkerIndex = 0;

// The SDK's own worker threads; a callback goes to one of them in turn, so consecutive callbacks
// land on different threads as a real SDK's do.
class Workers {
 public:
  ~Workers() {
    {
      std::lock_guard lock(mutex_);
      // Set under the lock so that a worker between its test and its sleep cannot miss it. Jobs
      // still queued run before the join returns, since Loop leaves only on an empty queue.
      stop_ = true;
    }
    wake_.notify_all();
    for (auto& t : threads_) t.join();
  }
  // `lane` >= 0 keeps jobs on one thread, in order; otherwise the next thread in turn.
  void Run(std::function<void()> job, int lane = -1) {
    {
      std::lock_guard lock(mutex_);
      // Threads start with the first job. They block on mutex_ until this call releases it, so
      // they find the job already queued.
      if (threads_.empty())
        for (int i = 0; i < AdSdk::kWorkers; ++i) threads_.emplace_back([this, i] { Loop(i + 1); });
      if (lane >= 0) {
        // Lanes wrap around: with three workers, lanes 1 and 4 would share a thread, and each lane
        // would still keep its order.
        queues_[lane % AdSdk::kWorkers].push_back(std::move(job));
      } else {
        queues_[next_].push_back(std::move(job));
        next_ = (next_ + 1) % AdSdk::kWorkers;
      }
      // Counted from queueing until the job has finished, so WaitIdle also waits for jobs that are
      // running.
      ++pending_;
    }
    // Workers share one condition variable but have separate queues; waking just one could pick a
    // worker with nothing to do.
    wake_.notify_all();
  }
  // Must not be called from inside a job: that job is still counted, so the wait would not end.
  void WaitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return pending_ == 0; });
  }

 private:
  void Loop(int index) {
    tWorkerIndex = index;
    auto& queue = queues_[index - 1];
    for (;;) {
      std::function<void()> job;
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [&] { return stop_ || !queue.empty(); });
        // Empty after the wait means stop_ is set; otherwise the wait would have gone on.
        if (queue.empty()) return;
        job = std::move(queue.front());
        queue.pop_front();
      }
      // Runs without the lock, so a job can queue others. An exception leaving the thread would
      // end the program, and here it would also skip the countdown of pending_.
      try {
        job();
      } catch (const std::exception& e) {
        Log::Error(std::string("ad sdk: a callback threw: ") + e.what());
      }
      {
        std::lock_guard lock(mutex_);
        --pending_;
      }
      idle_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::deque<std::function<void()>> queues_[AdSdk::kWorkers];
  std::vector<std::thread> threads_;
  int next_ = 0, pending_ = 0;
  bool stop_ = false;
};

struct AdSdkState {
  double initDelay = 0;
  std::vector<AdScriptRule> rules;
  std::string logPath;
  bool waitForCallbacks = true;
  std::set<std::string> initialized;
  // Loads held back until their network's Init completes, by network, in the order asked.
  std::map<std::string, std::vector<std::function<void()>>> waitingForInit;
  bool fullScreen = false;
  bool banner = false;
  std::optional<AdOnScreen> fullScreenAd;
  // Describes the banner behind the `banner` flag. It outlives the flag, so it means something
  // only while that is true.
  std::optional<AdOnScreen> lastBanner;
  // The networks' banner views on the screen now, oldest first; written from SDK threads too.
  std::mutex bannerViewsMutex;
  std::vector<std::pair<const void*, AdOnScreen>> bannerViews;
  int showLanes = 0;
  std::mutex logMutex;
  std::ofstream log;
  Workers workers;  // last, so its threads are joined before the rest goes
};
AdSdkState& S() { return RunContext::Current().get<AdSdkState>(); }

// Unscaled, so a changed game time scale does not stretch the script's delays; 0 without a world.
double Now() { return World::Exists() ? World::Get().clock().unscaledTime() : 0.0; }

// One tab-separated line per event: time, thread, kind, what, network, type, placement and, if
// there is one, the detail. A time of 1.5 is written as 1.500. The lock is held throughout, so
// lines from different threads do not mix.
void Write(AdSdkState& s, const std::string& kind, const std::string& what, const std::string& network,
           const std::string& type, const std::string& placement, const std::string& detail = "") {
  std::lock_guard lock(s.logMutex);
  if (s.logPath.empty()) return;
  if (!s.log.is_open()) {
    s.log.open(s.logPath, std::ios::app);
    if (!s.log) {
      Log::Warning("ad sdk: cannot write the call log " + s.logPath + "; calls are not recorded");
      // An empty path turns logging off, so the warning comes once and not with every call.
      s.logPath.clear();
      return;
    }
  }
  std::ostringstream line;
  line.precision(3);
  line << std::fixed << Now() << '\t' << AdSdk::ThreadName() << '\t' << kind << '\t' << what << '\t' << network << '\t'
       << type << '\t' << placement;
  if (!detail.empty()) line << '\t' << detail;
  s.log << line.str() << '\n';
  // Flushed line by line, so the log is complete up to the last event if the program ends
  // abruptly.
  s.log.flush();
}

// The first fitting rule wins, so a rule for one placement must stand before a "*" rule that also
// covers it. The result points into s.rules and is good only until the script is replaced; callers
// copy it.
const AdScriptRule& Match(const AdSdkState& s, const std::string& network, const std::string& type,
                          const std::string& placement) {
  static const AdScriptRule kDefault{};
  auto fits = [](const std::string& pattern, const std::string& value) { return pattern == "*" || pattern == value; };
  for (const auto& r : s.rules)
    if (fits(r.network, network) && fits(r.adType, type) && fits(r.placement, placement)) return r;
  return kDefault;
}

// Runs `job` `delay` unscaled seconds from now on the main thread (in a frame's early update).
void After(double delay, std::function<void()> job) {
  // With no delay or no world the job runs inside the call, so a load or show can answer before it
  // returns.
  if (!World::Exists() || delay <= 0) return job();
  World& world = World::Get();
  const double due = world.clock().unscaledTime() + delay;
  // The lambda has to know its own hook id, which exists only after AddFrameHook returns; the
  // shared int carries it in.
  auto hook = std::make_shared<int>(0);
  *hook = world.AddFrameHook(FramePhase::EarlyUpdate, [&world, due, hook, job = std::move(job)] {
    // The slack absorbs rounding: asked at 0.1 with a delay of 0.2, due is 0.30000000000000004,
    // which a clock at 0.3 would miss. An id of 0 means the job has already been started, so it
    // cannot run twice.
    if (*hook == 0 || world.clock().unscaledTime() + 1e-9 < due) return;
    world.RemoveFrameHook(*hook);
    *hook = 0;
    job();
  });
}

// Calls `callback` on the rule's thread.
void Deliver(AdSdkState& s, AdCallbackThread thread, std::function<void()> callback, int lane = -1) {
  // Runs in place, on whatever thread called, so Deliver itself must be called from the main
  // thread for this to hold.
  if (thread == AdCallbackThread::Main) return callback();
  s.workers.Run(std::move(callback), lane);
  // Blocks until the workers are idle, which keeps the order of events repeatable although
  // callbacks come on other threads. With the setting off, they overlap with the main thread.
  if (s.waitForCallbacks) s.workers.WaitIdle();
}

// These are the script's words, not the log's: "nofill" here is "no fill" in OutcomeName. An
// unknown word leaves `out` as it was.
bool ParseOutcome(const std::string& text, AdOutcome& out) {
  static const std::pair<const char*, AdOutcome> kNames[] = {{"fill", AdOutcome::Fill},
                                                             {"nofill", AdOutcome::NoFill},
                                                             {"error", AdOutcome::Error},
                                                             {"silent", AdOutcome::Silent},
                                                             {"interrupted", AdOutcome::Interrupted}};
  for (const auto& [name, value] : kNames)
    if (text == name) return out = value, true;
  return false;
}

}  // namespace

bool AdSdk::LoadScript(const std::string& path) {
  std::ifstream in(path);
  nlohmann::json doc = in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
  // Returning here leaves the rules and the init delay that were set before in force.
  if (!in || doc.is_discarded() || !doc.is_object()) {
    Log::Warning("ad sdk: cannot read the script " + path + "; every ad fills at once");
    return false;
  }
  double initDelay = 0;
  // A number out of range is clamped here, while a rule with a delay out of range is dropped.
  if (auto d = doc.find("init_delay"); d != doc.end() && d->is_number())
    initDelay = std::clamp(d->get<double>(), 0.0, kMaxDelay);
  std::vector<AdScriptRule> rules;
  const auto list = doc.value("rules", nlohmann::json::array());
  for (size_t i = 0; list.is_array() && i < list.size(); ++i) {
    const auto& r = list[i];
    AdScriptRule rule;
    bool ok = r.is_object();
    // A missing key keeps the field's preset value; a value that is not a string spoils the whole
    // rule.
    auto text = [&](const char* key, std::string& field) {
      if (!ok || !r.contains(key)) return;
      if (r[key].is_string()) field = r[key].get<std::string>();
      else ok = false;
    };
    text("network", rule.network);
    text("type", rule.adType);
    text("placement", rule.placement);
    // What a rule means when it names neither: the ad fills and calls back on a worker.
    std::string outcome = "fill", thread = "worker";
    text("outcome", outcome);
    text("thread", thread);
    ok = ok && ParseOutcome(outcome, rule.outcome) && (thread == "worker" || thread == "main");
    rule.thread = thread == "main" ? AdCallbackThread::Main : AdCallbackThread::Worker;
    if (ok && r.contains("delay")) {
      ok = r["delay"].is_number() && r["delay"].get<double>() >= 0 && r["delay"].get<double>() <= kMaxDelay;
      if (ok) rule.delay = r["delay"].get<double>();
    }
    if (!ok) {
      // Rules are numbered from 1 in the message. Only the bad one is skipped; the rest keep their
      // order, which Match depends on.
      Log::Warning("ad sdk: " + path + ": rule " + std::to_string(i + 1) + " is not understood and left out");
      continue;
    }
    rules.push_back(std::move(rule));
  }
  SetScript(initDelay, std::move(rules));
  return true;
}

void AdSdk::SetScript(double initDelay, std::vector<AdScriptRule> rules) {
  // Clamped again because this can be called without LoadScript.
  S().initDelay = std::clamp(initDelay, 0.0, kMaxDelay);
  S().rules = std::move(rules);
}
void AdSdk::SetLogFile(const std::string& path) {
  // A worker may be writing a line right now. The next Write opens the new file, or does nothing
  // if the path is empty.
  std::lock_guard lock(S().logMutex);
  S().log.close();
  S().logPath = path;
}
void AdSdk::SetWaitForCallbacks(bool wait) { S().waitForCallbacks = wait; }

void AdSdk::Init(const std::string& network, std::function<void()> done, const std::string& detail) {
  AdSdkState& s = S();
  Write(s, "call", "init", network, "", "", detail);
  After(s.initDelay, [&s, network, done = std::move(done)] {
    s.initialized.insert(network);
    // Taken out of the map before the loop below runs, so a load asked meanwhile cannot change the
    // list being walked.
    auto waiting = std::move(s.waitingForInit[network]);
    s.waitingForInit.erase(network);
    // Handed over before the held loads start; if Deliver waits, `done` has finished by then.
    Deliver(s, AdCallbackThread::Worker, [&s, network, done] {
      Write(s, "callback", "initialized", network, "", "");
      if (done) done();
    });
    for (auto& w : waiting) w();
  });
}

bool AdSdk::IsInitialized(const std::string& network) { return S().initialized.count(network) > 0; }

void AdSdk::Load(const std::string& network, const std::string& adType, const std::string& placement,
                 std::function<void(AdOutcome, const std::string&)> done) {
  AdSdkState& s = S();
  // Logged when asked, even if the load then waits for Init, so the gap can be read from the log.
  Write(s, "call", "load", network, adType, placement);
  auto start = [&s, network, adType, placement, done = std::move(done)] {
    // Matched when the load starts, so a script set while it waited for Init applies. The copy
    // outlives a later SetScript and can be altered below.
    AdScriptRule rule = Match(s, network, adType, placement);
    // An ad that breaks only once it is up loads like any other.
    if (rule.outcome == AdOutcome::Interrupted) rule.outcome = AdOutcome::Fill;
    After(rule.delay, [&s, rule, network, adType, placement, done] {
      if (rule.outcome == AdOutcome::Silent) return Write(s, "note", "silent", network, adType, placement);
      Deliver(s, rule.thread, [&s, rule, network, adType, placement, done] {
        const std::string error = rule.outcome == AdOutcome::Error    ? "scripted error"
                                  : rule.outcome == AdOutcome::NoFill ? "no fill"
                                                                      : "";
        // Written inside the job, so the line names the thread that the callback runs on.
        Write(s, "callback", OutcomeName(rule.outcome), network, adType, placement, error);
        if (done) done(rule.outcome, error);
      });
    });
  };
  if (IsInitialized(network)) return start();
  s.waitingForInit[network].push_back(std::move(start));
}

void AdSdk::Show(const std::string& network, const std::string& adType, const std::string& placement,
                 std::function<void(AdShowEvent)> events) {
  AdSdkState& s = S();
  Write(s, "call", "show", network, adType, placement);
  const AdScriptRule rule = Match(s, network, adType, placement);
  // One show's events come in their order, so they share a thread.
  const int lane = s.showLanes++;
  auto emit = [&s, network, adType, placement, events, thread = rule.thread, lane](AdShowEvent e, const char* what) {
    // `what` is kept as a bare pointer until the job runs, which holds because the calls below
    // pass string literals.
    Deliver(
        s, thread,
        [&s, network, adType, placement, events, e, what] {
          Write(s, "callback", what, network, adType, placement);
          if (events) events(e);
        },
        lane);
  };
  const bool fills = rule.outcome == AdOutcome::Fill || rule.outcome == AdOutcome::Interrupted;
  // A show fails at once if the rule does not fill or another full-screen ad is up. A banner that
  // fills takes neither the screen nor the pause: it gets Opened alone and stays until
  // SetBannerShown clears the flag.
  if (!fills || s.fullScreen || adType == "Banner") {
    if (adType == "Banner" && fills) {
      s.lastBanner = AdOnScreen{network, adType, placement, Now(), 0};
      s.banner = true;
      return emit(AdShowEvent::Opened, "opened");
    }
    return emit(AdShowEvent::Failed, "show failed");
  }
  s.fullScreen = true;
  // For a show the rule's delay is how long the ad stays up: begun at 10 with a delay of 2, it
  // ends at 12. Banners carry 0 as they have no set end.
  s.fullScreenAd = AdOnScreen{network, adType, placement, Now(), Now() + rule.delay};
  // Paused before Opened goes out, so its handler already finds the application paused.
  if (World::Exists()) World::Get().SetApplicationPause(true);
  emit(AdShowEvent::Opened, "opened");
  After(rule.delay, [&s, adType, emit, interrupted = rule.outcome == AdOutcome::Interrupted] {
    if (adType == "Rewarded" && !interrupted) emit(AdShowEvent::Rewarded, "rewarded");
    // Cleared and resumed before the last event, so a Closed or Failed handler finds the screen
    // free. The reward above comes while the ad still counts as up.
    s.fullScreen = false;
    s.fullScreenAd.reset();
    if (World::Exists()) World::Get().SetApplicationPause(false);
    if (interrupted) return emit(AdShowEvent::Failed, "show failed");
    emit(AdShowEvent::Closed, "closed");
  });
}

void AdSdk::Record(const std::string& kind, const std::string& what, const std::string& network,
                   const std::string& type, const std::string& placement, const std::string& detail) {
  Write(S(), kind, what, network, type, placement, detail);
}

AdScriptRule AdSdk::RuleFor(const std::string& network, const std::string& type, const std::string& placement) {
  return Match(S(), network, type, placement);
}

bool AdSdk::FullScreenShowing() { return S().fullScreen; }
// Two independent sources: the flag set by Show or SetBannerShown, and the list of banner views.
// Either is enough.
bool AdSdk::BannerShowing() {
  AdSdkState& s = S();
  std::lock_guard lock(s.bannerViewsMutex);
  return s.banner || !s.bannerViews.empty();
}
void AdSdk::SetBannerShown(bool shown) { S().banner = shown; }

// The address serves only as a key and is never followed. Taking down a view that is not listed
// does nothing.
void AdSdk::SetBannerViewOnScreen(const void* view, const std::string& network, const std::string& placement,
                                  bool onScreen) {
  AdSdkState& s = S();
  const double now = Now();
  std::lock_guard lock(s.bannerViewsMutex);
  auto& views = s.bannerViews;
  auto it = std::find_if(views.begin(), views.end(), [view](const auto& v) { return v.first == view; });
  if (!onScreen) {
    if (it != views.end()) views.erase(it);
    return;
  }
  // A view already up keeps its place and start time, so a Show after the load changes nothing
  // here.
  if (it != views.end()) return;
  views.emplace_back(view, AdOnScreen{network, "Banner", placement, now, 0});
}

std::optional<AdOnScreen> AdSdk::FullScreenAd() { return S().fullScreen ? S().fullScreenAd : std::nullopt; }

// The view put up last wins over the flagged banner.
std::optional<AdOnScreen> AdSdk::ShownBanner() {
  AdSdkState& s = S();
  {
    std::lock_guard lock(s.bannerViewsMutex);
    if (!s.bannerViews.empty()) return s.bannerViews.back().second;
  }
  if (!s.banner) return std::nullopt;
  // The flag can be raised by SetBannerShown with no banner shown before; the entry then has empty
  // names and starts now.
  return s.lastBanner ? s.lastBanner : AdOnScreen{"", "Banner", "", Now(), 0};
}

void AdSdk::WaitIdle() { S().workers.WaitIdle(); }

std::string AdSdk::ThreadName() {
  if (tWorkerIndex > 0) return "sdk-" + std::to_string(tWorkerIndex);
  return MainThreadDispatcher::Instance().IsMainThread() ? "main" : "other";
}

const char* AdSdk::OutcomeName(AdOutcome outcome) {
  switch (outcome) {
    case AdOutcome::Fill: return "loaded";
    case AdOutcome::NoFill: return "no fill";
    case AdOutcome::Error: return "error";
    case AdOutcome::Silent: return "silent";
    case AdOutcome::Interrupted: return "interrupted";
  }
  return "?";
}

}  // namespace engine::sdk

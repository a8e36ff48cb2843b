/*
 * Exercises the scripted ad SDK through its static calls: a script of rules picks the outcome,
 * delay and callback thread for a network, ad type and placement, then loads and shows are made
 * and their answers compared. Callbacks may come on worker threads, so those tests guard their
 * results with a mutex and call WaitIdle before reading them. Delays longer than zero are run down
 * by stepping a World. The SDK's state is static and shared, so the tests set the script, log file
 * or waiting mode they depend on before making calls.
 */
#include "engine/sdk/AdSdk.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

#include "engine/core/MainThreadDispatcher.h"
#include "engine/core/World.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace {

// Runs during static initialization, before any test body, so the thread that later runs the tests
// is already the main thread when callbacks ask IsMainThread. The comma expression only gives the
// call a value to initialize the constant with.
const bool kMainThreadSet = (engine::MainThreadDispatcher::Instance().SetMainThread(), true);

using engine::sdk::AdCallbackThread;
using engine::sdk::AdOutcome;
using engine::sdk::AdSdk;
using engine::sdk::AdShowEvent;

// A file that cannot be opened gives an empty list, which then shows up as a wrong count in the
// caller.
std::vector<std::string> Lines(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::vector<std::string> out;
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

// Each case has a network of its own, so its load really comes before that network's init. N4
// matches no rule and shows the default: a fill, answered off the main thread.
TEST(AdSdk, ALoadBeforeInitWaitsForItThenAnswersAsTheScriptSays) {
  AdSdk::SetScript(0, {{"N1", "Banner", "b1", AdOutcome::NoFill, 0, AdCallbackThread::Main},
                       {"N2", "*", "*", AdOutcome::Error, 0, AdCallbackThread::Worker},
                       {"N3", "*", "*", AdOutcome::Silent, 0, AdCallbackThread::Worker}});
  struct Case {
    const char* network;
    const char* type;
    const char* placement;
    // With 0, as for the silent N3, the outcome and onMain columns are not checked.
    int answers;
    AdOutcome outcome;
    bool onMain;
  } cases[] = {{"N1", "Banner", "b1", 1, AdOutcome::NoFill, true},
               {"N2", "Banner", "b2", 1, AdOutcome::Error, false},
               {"N3", "Rewarded", "r", 0, AdOutcome::Fill, false},
               {"N4", "Rewarded", "r", 1, AdOutcome::Fill, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.placement);
    std::mutex m;
    int answers = 0;
    AdOutcome got = AdOutcome::Silent;
    bool onMain = false;
    AdSdk::Load(c.network, c.type, c.placement, [&](AdOutcome o, const std::string&) {
      std::lock_guard lock(m);
      ++answers;
      got = o;
      onMain = engine::MainThreadDispatcher::Instance().IsMainThread();
    });
    // Returns even though the load is still held for its init, so the zero below means held back
    // and not merely late.
    AdSdk::WaitIdle();
    EXPECT_EQ(answers, 0) << "not before the network's init";
    AdSdk::Init(c.network, nullptr);
    AdSdk::WaitIdle();
    std::lock_guard lock(m);
    EXPECT_EQ(answers, c.answers);
    if (c.answers) {
      EXPECT_EQ(got, c.outcome);
      EXPECT_EQ(onMain, c.onMain);
    }
  }
}

// Six loads must land on exactly three distinct thread names, so workers are both shared and
// reused.
TEST(AdSdk, TheCallLogNamesEveryCallbacksThreadAndCallbacksSpreadOverWorkers) {
  test_support::TempFolder dir;
  AdSdk::SetLogFile((dir / "sdk.log").string());
  AdSdk::SetWaitForCallbacks(false);
  AdSdk::Init("AdMob", nullptr);
  std::mutex m;
  std::set<std::string> threads;
  for (int i = 0; i < 6; ++i)
    AdSdk::Load("AdMob", "Interstitial", "p" + std::to_string(i), [&](AdOutcome, const std::string&) {
      std::lock_guard lock(m);
      threads.insert(AdSdk::ThreadName());
    });
  AdSdk::WaitIdle();
  EXPECT_EQ(threads.size(), 3u);
  auto lines = Lines(dir / "sdk.log");
  int callbacks = 0;
  for (const auto& l : lines) {
    // A line is either a callback, which must name an sdk- thread, or a call, which must name
    // main. The init was given no function, yet its callback is logged and counted.
    if (l.find("\tcallback\t") == std::string::npos) {
      EXPECT_NE(l.find("\tmain\tcall\t"), std::string::npos) << l;
      continue;
    }
    ++callbacks;
    EXPECT_NE(l.find("\tsdk-"), std::string::npos) << l;
  }
  EXPECT_EQ(callbacks, 7);  // the init and six loads
}

// With no delay and main-thread callbacks, the events arrive inside Show, so nothing is waited for
// or stepped. The second show fails because the script now says NoFill, not because the first is
// still up: that one has already closed.
TEST(AdSdk, AFullScreenShowOpensRewardsAndClosesAndASecondOneFails) {
  AdSdk::SetScript(0, {{"*", "*", "*", AdOutcome::Fill, 0, AdCallbackThread::Main}});
  std::vector<AdShowEvent> events;
  AdSdk::Show("AdMob", "Rewarded", "r", [&](AdShowEvent e) { events.push_back(e); });
  EXPECT_EQ(events, (std::vector<AdShowEvent>{AdShowEvent::Opened, AdShowEvent::Rewarded, AdShowEvent::Closed}));
  EXPECT_FALSE(AdSdk::FullScreenShowing());
  AdSdk::SetScript(0, {{"*", "*", "*", AdOutcome::NoFill, 0, AdCallbackThread::Main}});
  events.clear();
  AdSdk::Show("AdMob", "Interstitial", "i", [&](AdShowEvent e) { events.push_back(e); });
  EXPECT_EQ(events, (std::vector<AdShowEvent>{AdShowEvent::Failed}));
}

// Without waiting for its workers, each show's events still arrive in their order on one thread:
// a close ahead of its opening would leave the game muted.
TEST(AdSdk, EachShowsEventsComeInOrderOnOneWorker) {
  AdSdk::SetScript(0, {{"*", "*", "*", AdOutcome::Fill, 0, AdCallbackThread::Worker}});
  AdSdk::SetWaitForCallbacks(false);
  struct Seen {
    std::mutex mutex;
    std::vector<AdShowEvent> events;
    std::set<std::string> threads;
  };
  // Held by pointer because a mutex cannot be moved, and so that the address each callback
  // captured stays valid while the vector grows.
  std::vector<std::unique_ptr<Seen>> shows;
  for (int i = 0; i < 60; ++i) {
    shows.push_back(std::make_unique<Seen>());
    Seen* seen = shows.back().get();
    AdSdk::Show("AdMob", "Rewarded", "r" + std::to_string(i), [seen](AdShowEvent e) {
      std::lock_guard lock(seen->mutex);
      seen->events.push_back(e);
      seen->threads.insert(AdSdk::ThreadName());
    });
  }
  AdSdk::WaitIdle();
  for (auto& s : shows) {
    EXPECT_EQ(s->events, (std::vector<AdShowEvent>{AdShowEvent::Opened, AdShowEvent::Rewarded, AdShowEvent::Closed}));
    // One thread per show is what keeps its three events in order; different shows may use
    // different workers.
    EXPECT_EQ(s->threads.size(), 1u);
  }
}

TEST(AdSdk, ABrokenScriptOrRuleIsOneLineAndLeftOut) {
  test_support::TempFolder dir;
  test_support::LogCapture log;
  EXPECT_FALSE(AdSdk::LoadScript((dir / "missing.json").string()));
  EXPECT_TRUE(log.Contains("cannot read the script"));
  // The temporary stream is closed at the end of this statement, so the text is on disk before
  // LoadScript reads it. The first three rules each have one bad value (outcome, delay, thread);
  // only the fourth is kept, and it gives the NoFill checked at the end.
  std::ofstream(dir / "s.json") << R"({"init_delay": 0, "rules": [
      {"network": "AdMob", "outcome": "maybe"},
      {"network": "AdMob", "delay": -1},
      {"network": "AdMob", "thread": "ui"},
      {"network": "AdMob", "outcome": "nofill", "thread": "main"}]})";
  EXPECT_TRUE(AdSdk::LoadScript((dir / "s.json").string()));
  EXPECT_EQ(log.Count("is not understood and left out"), 3);
  AdOutcome got = AdOutcome::Silent;
  AdSdk::Init("AdMob", nullptr);
  AdSdk::Load("AdMob", "Banner", "x", [&](AdOutcome o, const std::string&) { got = o; });
  AdSdk::WaitIdle();
  EXPECT_EQ(got, AdOutcome::NoFill);
}

// What the SDK's own view draws: the full-screen ad until it closes, the banner while shown.
TEST(AdSdk, TellsWhichAdIsOnTheScreen) {
  engine::World world;
  // Both rules match a rewarded ad and the 3 second one decides it, which leaves time to look at
  // the ad while it is up. Banners fall to the second rule and show at once.
  AdSdk::SetScript(0, {{"*", "Rewarded", "*", AdOutcome::Fill, 3, AdCallbackThread::Main},
                       {"*", "*", "*", AdOutcome::Fill, 0, AdCallbackThread::Main}});
  EXPECT_FALSE(AdSdk::FullScreenAd());
  EXPECT_FALSE(AdSdk::ShownBanner());

  AdSdk::Show("AdMob", "Rewarded", "rew-1", nullptr);
  auto ad = AdSdk::FullScreenAd();
  ASSERT_TRUE(ad);
  EXPECT_EQ(ad->network + "/" + ad->adType + "/" + ad->placement, "AdMob/Rewarded/rew-1");
  EXPECT_DOUBLE_EQ(ad->closesAt - ad->shownAt, 3);
  EXPECT_TRUE(world.applicationPaused());
  // 181 steps of 1/60 s make about 3.02 s; the extra step covers rounding in the sum. The ad's
  // time has to advance here although the app is paused, or it would never close.
  for (int i = 0; i < 3 * 60 + 1; ++i) world.Step(1.0 / 60);
  EXPECT_FALSE(AdSdk::FullScreenAd());
  EXPECT_FALSE(world.applicationPaused());

  AdSdk::SetBannerShown(true);
  ASSERT_TRUE(AdSdk::ShownBanner());
  EXPECT_EQ(AdSdk::ShownBanner()->network, "") << "marked shown by hand, no show named it";
  AdSdk::Show("OrvelAds", "Banner", "ban-1", nullptr);
  ASSERT_TRUE(AdSdk::ShownBanner());
  EXPECT_EQ(AdSdk::ShownBanner()->network, "OrvelAds");
  AdSdk::SetBannerShown(false);
  EXPECT_FALSE(AdSdk::ShownBanner());
  EXPECT_FALSE(AdSdk::BannerShowing());
  // Hiding keeps the last named banner, so showing again without a new Show brings back ban-1.
  AdSdk::SetBannerShown(true);
  ASSERT_TRUE(AdSdk::ShownBanner());
  EXPECT_EQ(AdSdk::ShownBanner()->placement, "ban-1");

  AdSdk::SetScript(0, {{"*", "*", "*", AdOutcome::NoFill, 0, AdCallbackThread::Main}});
  // Hidden first, so that a banner seen below could only come from the failed show.
  AdSdk::SetBannerShown(false);
  AdSdk::Show("AdMob", "Banner", "ban-2", nullptr);
  EXPECT_FALSE(AdSdk::ShownBanner()) << "a banner that did not fill is not shown";
}

// An interrupted ad loads as a fill; shown, it is up with the app paused until the delay, then fails
// with neither a reward nor a close, and the app comes back.
TEST(AdSdk, AnInterruptedAdLoadsThenOpensAndFailsWithoutAClose) {
  for (const char* type : {"Interstitial", "Rewarded"}) {
    SCOPED_TRACE(type);
    engine::World world;
    AdSdk::SetScript(0, {{"*", "*", "*", AdOutcome::Interrupted, 2, AdCallbackThread::Main}});
    AdSdk::Init("AdMob", nullptr);
    AdOutcome loaded = AdOutcome::Silent;
    AdSdk::Load("AdMob", type, "p", [&](AdOutcome o, const std::string&) { loaded = o; });
    // The rule's 2 second delay applies to the load as well, so it is stepped through once here
    // and again after the show.
    for (int i = 0; i < 2 * 60 + 1; ++i) world.Step(1.0 / 60);
    EXPECT_EQ(loaded, AdOutcome::Fill);

    std::vector<AdShowEvent> events;
    AdSdk::Show("AdMob", type, "p", [&](AdShowEvent e) { events.push_back(e); });
    EXPECT_EQ(events, std::vector<AdShowEvent>{AdShowEvent::Opened});
    EXPECT_TRUE(world.applicationPaused());
    EXPECT_TRUE(AdSdk::FullScreenAd());
    for (int i = 0; i < 2 * 60 + 1; ++i) world.Step(1.0 / 60);
    // The same two events are expected for both types, so an interrupted rewarded ad grants
    // nothing.
    EXPECT_EQ(events, (std::vector<AdShowEvent>{AdShowEvent::Opened, AdShowEvent::Failed}));
    EXPECT_FALSE(world.applicationPaused());
    EXPECT_FALSE(AdSdk::FullScreenAd());
  }
}

// A network's own banner views: each is on the screen from when it goes up (on any thread) until it
// comes down, so one view coming down leaves another that is still up; the last one up is drawn.
TEST(AdSdk, BannerViewsAreOnTheScreenUntilEachComesDown) {
  // Only the addresses matter: they tell the two views apart, and the integers are never read.
  int first = 0, second = 0;
  AdSdk::SetBannerViewOnScreen(&first, "AdMob", "b-1", true);
  // Joined before the check, so b-2 is certain to be the last one up.
  std::thread([&] { AdSdk::SetBannerViewOnScreen(&second, "AdMob", "b-2", true); }).join();
  ASSERT_TRUE(AdSdk::ShownBanner());
  EXPECT_EQ(AdSdk::ShownBanner()->placement, "b-2");
  AdSdk::SetBannerViewOnScreen(&second, "AdMob", "b-2", false);
  ASSERT_TRUE(AdSdk::ShownBanner()) << "the first view is still up";
  EXPECT_EQ(AdSdk::ShownBanner()->network + "/" + AdSdk::ShownBanner()->placement, "AdMob/b-1");
  EXPECT_TRUE(AdSdk::BannerShowing());
  // Were the repeat to add a second entry, the single removal after it would leave b-1 on the
  // screen.
  AdSdk::SetBannerViewOnScreen(&first, "AdMob", "b-1", true);  // shown again: still one entry
  AdSdk::SetBannerViewOnScreen(&first, "AdMob", "b-1", false);
  EXPECT_FALSE(AdSdk::ShownBanner());
  EXPECT_FALSE(AdSdk::BannerShowing());
}

}  // namespace

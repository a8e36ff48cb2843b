#include <gtest/gtest.h>

#include "support/AppRun.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {
size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

// From the menu (opened first), its settings page, then the privacy-policy link. Taps are fractions
// of a 540 x 960 screen, y from the bottom; the default headless seed fixes the gate's questions
// (6 + 2, then 5 + 4).
constexpr const char* kToPrivacyLink = "wait 0.5\ntap 86% 90%\nwait 0.8\ntap 22% 17%\nwait 0.8\n";
constexpr const char* kWrongThenRight = "tap 34% 48%\nwait 0.5\ntap 66% 48%\nwait 0.8\n";
}  // namespace

// Online, the link asks an adult first: a wrong answer opens nothing, a right one opens the page
// once, and a second tap asks again. Offline, the parent sees the lost-connection notice instead.
TEST(LeavingTheAppHeadless, ThePrivacyLinkOpensOnlyBehindTheGateAndOnlyOnline) {
  const fs::path dir = test_support::FreshRunFolder("leaving");
  test_support::WriteText(dir / "link.txt", std::string(kToPrivacyLink) + kWrongThenRight +
                                                "tap 22% 17%\nwait 0.8\nscreenshot asked-again\nquit\n");
  const std::string script = " --scene MainMenu --size 540x960 --locale en_US --script " + (dir / "link.txt").string();

  std::string online;
  ASSERT_EQ(test_support::RunHeadless("--data-dir " + (dir / "online").string() + script, online), 0) << online;
  EXPECT_EQ(test_support::ReadBytes(dir / "online" / "opened-urls.log"),
            "https://www.vantrel.example/privacy-policy.html\n")
      << online;
  EXPECT_EQ(Count(online, "SystemDialog: shown"), 0u) << online;
  // The second tap's question is still up when the run ends, and what waited behind it is dropped.
  EXPECT_NE(online.find("asking ended without a right answer; the waiting action is dropped"), std::string::npos)
      << online;

  std::string offline;
  ASSERT_EQ(test_support::RunHeadless("--offline --data-dir " + (dir / "offline").string() + script, offline), 0)
      << offline;
  EXPECT_FALSE(fs::exists(dir / "offline" / "opened-urls.log")) << offline;
  EXPECT_NE(offline.find("InternetConnection: offline"), std::string::npos) << offline;
  EXPECT_NE(offline.find("SystemDialog: shown 'Attention'"), std::string::npos) << offline;
  fs::remove_all(dir);
}

// In the menu, back asks whether to close the app; back again dismisses the question and the app
// keeps running; a third back asks again, and Yes ends the run with exit code 0.
TEST(LeavingTheAppHeadless, BackInTheMenuAsksToCloseAndOnlyYesQuits) {
  const fs::path dir = test_support::FreshRunFolder("close-app");
  test_support::WriteText(dir / "back.txt",
                          "wait 0.5\nback\nwait 0.5\nback\nwait 0.5\nback\nwait 0.5\n"
                          "tap 30% 37%\nwait 10\n");
  std::string out;
  const int rc = test_support::RunHeadless("--scene MainMenu --size 540x960 --locale en_US --data-dir " +
                                               (dir / "data").string() + " --script " + (dir / "back.txt").string(),
                                           out);
  EXPECT_EQ(rc, 0) << out;
  EXPECT_EQ(Count(out, "SystemDialog: shown 'Attention'"), 2u) << out;
  EXPECT_EQ(Count(out, "SystemDialog: 'Attention' dismissed"), 1u) << out;
  // Yes ends the run well before the script's last wait would.
  const size_t frames = out.find("headless run: ");
  ASSERT_NE(frames, std::string::npos) << out;
  EXPECT_LT(std::stoi(out.substr(frames + 14)), 60 * 8) << out;
  fs::remove_all(dir);
}

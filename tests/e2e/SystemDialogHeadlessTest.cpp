#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/AppRun.h"

namespace fs = std::filesystem;

namespace {
size_t Find(const std::string& out, const std::string& text) { return out.find(text); }
}  // namespace

// The try-out scene opens by name; its first button shows a one-answer dialog over a dimmed
// screen, the answer is tapped where the dialog puts it, and a second dialog goes with the back
// key, which leaves the app running.
TEST(SystemDialogHeadless, TheDemoSceneShowsDialogsThatAnAnswerOrTheBackKeyCloses) {
  fs::path dir = test_support::FreshRunFolder("dialogs");
  // 540x960: the first demo button's middle is 12.5 % from the top; a one-answer dialog's answer
  // sits in the middle, 36.75 % from the bottom.
  test_support::WriteText(dir / "dialogs.txt",
                          "wait 0.5\ntap 27.5% 87.5%\nwait 0.2\ntap 50% 36.75%\nwait 0.2\n"
                          "tap 27.5% 87.5%\nwait 0.2\nback\nwait 0.2\nback\nwait 0.2\nquit\n");
  std::string out;
  ASSERT_EQ(test_support::RunHeadless("--scene SystemDialogDemo --size 540x960 --data-dir " + (dir / "data").string() +
                                          " --script " + (dir / "dialogs.txt").string(),
                                      out),
            0)
      << out;
  size_t shown = Find(out, "SystemDialog: shown 'Dialog title'");
  size_t answered = Find(out, "Answer 1 click");
  size_t dismissed = Find(out, "dissmis");
  ASSERT_NE(shown, std::string::npos) << out;
  ASSERT_NE(answered, std::string::npos) << out;
  ASSERT_NE(dismissed, std::string::npos) << out;
  EXPECT_LT(shown, answered);
  EXPECT_LT(answered, dismissed);
  EXPECT_EQ(out.find("dissmis", dismissed + 1), std::string::npos) << "one dismissal for one dialog";
  fs::remove_all(dir);
}

// --offline holds from the start; the script's online lifts it later in the run.
TEST(SystemDialogHeadless, OfflineFlagAndTheScriptSwitchTheNetworkInOrder) {
  fs::path dir = test_support::FreshRunFolder("offline");
  test_support::WriteText(dir / "net.txt", "wait 0.2\nonline\nwait 0.1\noffline\nquit\n");
  std::string out;
  ASSERT_EQ(test_support::RunHeadless("--offline --scene SystemDialogDemo --size 270x480 --data-dir " +
                                          (dir / "data").string() + " --script " + (dir / "net.txt").string(),
                                      out),
            0)
      << out;
  size_t first = Find(out, "network forced offline");
  size_t online = Find(out, "network forced online");
  ASSERT_NE(first, std::string::npos) << out;
  ASSERT_NE(online, std::string::npos) << out;
  EXPECT_LT(first, online);
  EXPECT_NE(out.find("network forced offline", online), std::string::npos) << out;
  fs::remove_all(dir);
}

/*
 * Checks that raw lines reach their listeners in every build, while OnLog and the engine log get
 * them only in debug builds.
 */
#include <gtest/gtest.h>

#include "app/debug/DebugService.h"
#include "app/platform/AppPlatform.h"
#include "support/LogCapture.h"

using Common::AppPlatform;
using Common::DebugService;

TEST(DebugService, RawLogAlwaysEngineLogAndOnLogOnlyInDebugBuilds) {
  test_support::LogCapture engineLines;
  for (bool debug : {false, true}) {
    AppPlatform::SetDebugBuild(debug);
    DebugService s;
    std::vector<std::string> raw, log;
    s.OnRawLog.Add([&](const std::string& l) { raw.push_back(l); });
    s.OnLog.Add([&](const std::string& l) { log.push_back(l); });
    engineLines.clear();
    s.Log("ads", "loaded");
    s.Log("plain", engine::Color(1, 0, 0));  // outside the editor the colour is ignored
    // The tag is put in upper case before the text; the call with a colour has no tag.
    EXPECT_EQ(raw, (std::vector<std::string>{"ADS: loaded", "plain"}));
    EXPECT_EQ(log.size(), debug ? 2u : 0u);
    EXPECT_EQ(engineLines.size(), debug ? 2u : 0u);
  }
  // The flag is static, so it is put back for the tests that follow.
  AppPlatform::SetDebugBuild(false);
  // Half of 255 is 127.5, rounded up to 128, hex 80; the alpha of 0.2 is left out.
  EXPECT_EQ(DebugService::Colored("hi", engine::Color(1, 0.5f, 0, 0.2f)), "<color=#FF8000>hi</color>");
}

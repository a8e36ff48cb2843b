#include <gtest/gtest.h>

#include "support/AppRun.h"

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

namespace fs = std::filesystem;

// A parent picks Russian on the settings page: the texts and the voices follow in that frame, and
// the next start opens in Russian although the device still says English.
TEST(LocalizationHeadless, RussianChosenInSettingsSwitchesTextsAndVoicesAndSurvivesARestart) {
  const fs::path dir = test_support::FreshRunFolder("localization");
  // The menu (opened first), settings, then the first language button (Русский, top left of the
  // grid); the next start opens the logo as always.
  test_support::WriteText(dir / "choose.txt", "wait 0.5\ntap 86% 90%\nwait 0.8\ntap 25% 61%\nwait 0.3\nquit\n");
  test_support::WriteText(dir / "again.txt", "wait 0.5\nquit\n");
  const std::string common = "--locale en_US --data-dir " + (dir / "data").string();

  std::string first;
  ASSERT_EQ(test_support::RunHeadless(common + " --scene MainMenu --script " + (dir / "choose.txt").string(), first), 0)
      << first;
  const size_t english = first.find("Localization: \"en\" loaded");
  const size_t russian = first.find("Localization: \"ru\" loaded (chosen by hand)");
  ASSERT_NE(english, std::string::npos) << first;
  ASSERT_NE(russian, std::string::npos) << first;
  EXPECT_LT(english, russian);
  EXPECT_NE(first.find("SoundManager: voices in \"ru\"", russian), std::string::npos) << first;
  EXPECT_TRUE(std::regex_search(test_support::ReadBytes(dir / "data" / "prefs.json"),
                                std::regex(R"("SAVED_LANGUAGE_CODE"\s*:\s*\{\s*"string"\s*:\s*"ru")")));

  std::string second;
  ASSERT_EQ(test_support::RunHeadless(common + " --script " + (dir / "again.txt").string(), second), 0) << second;
  EXPECT_NE(second.find("Localization: \"ru\" loaded"), std::string::npos) << second;
  EXPECT_EQ(second.find("Localization: \"en\" loaded"), std::string::npos) << second;
  fs::remove_all(dir);
}

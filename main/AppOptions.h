// Command-line options of the executable.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct AppOptions {
  bool headless = false;
  std::string dataDir;
  std::string scriptPath;
  bool autoplay = false;  // a built-in player colours one character and one item, then quits
  std::string screenshotDir;
  std::optional<long> frames;     // stop after this many frames
  std::optional<double> seconds;  // stop after this much game time
  std::string frameReport;        // where the longest frames of the run are written
  std::string platform = "android";
  bool debugBuild = false;
  std::string scene;          // open this scene instead of Logo
  bool listScenes = false;    // print the registered scene names and exit
  int width = 0, height = 0;  // 0: the display's default
  // Device profile for tests: density, safe-area insets in pixels (left, bottom, right, top), and
  // the reported orientation.
  float dpi = 0;
  std::optional<std::array<float, 4>> safeAreaInsets;
  std::string orientation;
  std::optional<uint32_t> seed;          // of the random picks; none: 1 headless, from the clock in a window
  std::string locale;                    // the device locale the app sees; empty: the system's
  bool logTime = false;                  // every log line starts with the game time
  bool offline = false;                  // the network reads as missing for the whole run
  std::string now;                       // headless: the wall clock's start, local "YYYY-MM-DDTHH:MM[:SS]"
  std::optional<double> analyticsDelay;  // seconds until the analytics SDK reports ready
  bool analyticsFail = false;            // the analytics SDK's readiness check fails
  std::optional<std::string> openedFromNotification;  // the data of the notification the app opens from
  // Content servers: their domain (empty: the built-in one), where connections really go, and a CA
  // trusted besides the system's. For tests against the local server.
  std::string contentDomain;
  std::string contentConnectTo;
  std::string contentCa;
  std::string sdkScript;  // the ad SDK stand-in's outcomes
  std::string sdkLog;     // the ad SDK stand-in's call log
  bool help = false;
};

// Parses argv; on a bad argument fills `error` and returns nothing.
std::optional<AppOptions> ParseAppOptions(const std::vector<std::string>& args, std::string& error);
const char* AppUsage();

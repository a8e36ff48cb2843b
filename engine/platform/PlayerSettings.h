// Player-wide settings the app applies at start: target frame rate, screen sleep and the
// engine's own usage reporting. The main loop and display read them; they belong to the run.
#pragma once

namespace engine {

class PlayerSettings {
 public:
  static constexpr int kNeverSleep = -1;
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);
  static int sleepTimeout();
  // The display keeps the screen saver off while this is kNeverSleep.
  static void SetSleepTimeout(int timeout);
  static bool engineAnalyticsEnabled();
  // Our player sends nothing anywhere; the switch records that the app asked for it off.
  static void DisableAnalyticsCompletely();
  // The settings a run starts with (a fresh run has them too).
  static void ResetForTests();
};

}  // namespace engine

// Player-wide settings the app applies at start: target frame rate, screen sleep and the
// engine's own usage reporting. The main loop and display read them.
#pragma once

namespace engine {

class PlayerSettings {
 public:
  static constexpr int kNeverSleep = -1;
  static int targetFrameRate() { return targetFrameRate_; }
  static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
  static int sleepTimeout() { return sleepTimeout_; }
  // The display keeps the screen saver off while this is kNeverSleep.
  static void SetSleepTimeout(int timeout) { sleepTimeout_ = timeout; }
  static bool engineAnalyticsEnabled() { return engineAnalytics_; }
  // Our player sends nothing anywhere; the switch records that the app asked for it off.
  static void DisableAnalyticsCompletely() { engineAnalytics_ = false; }
  static void ResetForTests() {
    targetFrameRate_ = -1;
    sleepTimeout_ = 0;
    engineAnalytics_ = true;
  }

 private:
  static inline int targetFrameRate_ = -1;
  static inline int sleepTimeout_ = 0;
  static inline bool engineAnalytics_ = true;
};

}  // namespace engine

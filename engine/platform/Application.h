// The app asking to end its own run, as a phone app finishes its activity: the main loop stops at
// the end of the frame and the run ends with the exit code asked for. Kept per run.
#pragma once

namespace engine {

class Application {
 public:
  // Logged, so a run's output shows who ended it; a second request keeps the first code.
  static void Quit(int exitCode = 0);
  static bool IsQuitRequested();
  static int ExitCode();
};

}  // namespace engine

// The window backend: a shown, resizable SDL window, SDL's events pumped into the display and
// Input, frames stepped by the real-time clock, the audio device open and paused with the app,
// which a minimised or hidden window pauses; SDL's text input is the on-screen keyboard. Only the
// background stops the frames: an app paused under a full-screen ad keeps drawing it and counting
// its time, as the ad's own activity would.
#pragma once
#include "engine/app/AppBackend.h"
#include "engine/input/SdlInputSource.h"

namespace engine {

class AppHost;

class WindowBackend : public AppBackend {
 public:
  // While the app is in the background the loop only looks for events this often.
  static constexpr int kPausedPollMs = 50;

  explicit WindowBackend(AppHost& host) : host_(host) {}

  DisplayOptions Surface(int width, int height) const override;
  void Start() override;
  void AttachInput() override {}
  int Loop() override;
  void Stop() override;

 private:
  void PumpEvents();
  // The window goes to the background (minimised, hidden) or comes back.
  void SetBackground(bool background);

  AppHost& host_;
  SdlInputSource sdlInput_;
  bool quit_ = false;
  bool background_ = false;
  // The background paused the app (it was not paused already, by an ad over it).
  bool pausedByBackground_ = false;
};

}  // namespace engine

#include "engine/app/WindowBackend.h"

#include <SDL.h>

#include <chrono>
#include <thread>

#include "engine/app/AppHost.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/FrameReport.h"
#include "engine/core/World.h"
#include "engine/input/TouchScreenKeyboard.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerSettings.h"

namespace engine {

DisplayOptions WindowBackend::Surface(int width, int height) const {
  DisplayOptions o;
  if (width > 0) {
    o.width = width;
    o.height = height;
  }
  return o;
}

void WindowBackend::Start() {
  AudioOutput::Instance().Open();
  // SDL's text input is the keyboard: on only while one is open, so a phone shows its keyboard
  // just then, and a phone's hide key turning it off closes ours.
  SDL_StopTextInput();
  TouchScreenKeyboard::SetPlatform({[](bool on) { on ? SDL_StartTextInput() : SDL_StopTextInput(); },
                                    [] { return SDL_IsTextInputActive() == SDL_TRUE; }});
}

void WindowBackend::Stop() { TouchScreenKeyboard::SetPlatform({}); }

void WindowBackend::PumpEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) quit_ = true;
    if (e.type == SDL_WINDOWEVENT) {
      if (e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_HIDDEN) SetBackground(true);
      if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN) SetBackground(false);
    }
    if (e.type == SDL_APP_WILLENTERBACKGROUND) SetBackground(true);
    if (e.type == SDL_APP_DIDENTERFOREGROUND) SetBackground(false);
    host_.display().HandleEvent(e);
    sdlInput_.HandleEvent(e);
  }
}

int WindowBackend::Loop() {
  using Clock = std::chrono::steady_clock;
  World& world = host_.world();
  auto last = Clock::now();
  long frames = 0;
  while (!quit_) {
    PumpEvents();
    auto now = Clock::now();
    double dt = std::chrono::duration<double>(now - last).count();
    last = now;
    // A phone app in the background gets no frames; it carries on where it was.
    if (background_) {
      std::this_thread::sleep_for(std::chrono::milliseconds(kPausedPollMs));
      continue;
    }
    FrameReport::BeginFrame();
    world.Step(dt);
    {
      FrameReport::Scope work("present");
      host_.display().Present();
    }
    FrameReport::EndFrame(world.activeSceneName());
    ++frames;
    if (Application::IsQuitRequested()) return Application::ExitCode();
    if (host_.LimitReached(frames)) break;
    int fps = PlayerSettings::targetFrameRate();
    if (fps > 0) {
      auto next = now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
      if (Clock::now() < next) std::this_thread::sleep_until(next);
    }
  }
  return 0;
}

void WindowBackend::SetBackground(bool background) {
  if (background == background_) return;
  background_ = background;
  World& world = host_.world();
  AudioOutput::Instance().SetPaused(background);
  if (background) {
    pausedByBackground_ = !world.applicationPaused();
    if (pausedByBackground_) world.SetApplicationPause(true);
  } else {
    // An ad that paused the app is still over it: the ad resumes it when it closes.
    if (pausedByBackground_) world.SetApplicationPause(false);
    pausedByBackground_ = false;
  }
}

}  // namespace engine

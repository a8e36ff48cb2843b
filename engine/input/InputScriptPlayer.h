// Plays an input script into Input, frame by frame, and asks the main loop (through callbacks) for
// what only it can do: screenshots, app pause and resume, quitting. Runs in EarlyUpdate before
// Input, so what it injects is read in the same frame.
#pragma once
#include <functional>
#include <string>

#include "engine/input/Input.h"
#include "engine/input/InputScript.h"

namespace engine {

class World;

class InputScriptPlayer {
 public:
  static constexpr int kHookOrder = Input::kHookOrder - 1;
  // Tolerance for wait and stroke ends: a fixed step's sum of 1/60 s is not exact.
  static constexpr double kTimeEpsilon = 1e-6;

  struct Callbacks {
    std::function<void(const std::string& name)> onScreenshot;  // take it after this frame renders
    std::function<void()> onPause;
    std::function<void()> onResume;
    std::function<void()> onQuit;
    std::function<void()> onFinished;  // the last command ran (not after quit)
  };

  InputScriptPlayer(InputScript script, Callbacks callbacks);
  ~InputScriptPlayer();
  InputScriptPlayer(const InputScriptPlayer&) = delete;
  InputScriptPlayer& operator=(const InputScriptPlayer&) = delete;

  // Plays one step per frame of `world`, timed by its unscaled clock.
  void Attach(World& world);
  // One frame at script time `now` (seconds).
  void Tick(double now);

  bool finished() const { return finished_; }
  // Line of the command running now, 0 when finished.
  int currentLine() const;

 private:
  // Runs the current command at script time `now`; true when the next one runs in this frame too.
  using Handler = bool (InputScriptPlayer::*)(const ScriptCommand& cmd, double now);
  static Handler HandlerFor(ScriptOp op);

  bool Press(const ScriptCommand& cmd, double now);
  bool Move(const ScriptCommand& cmd, double now);
  bool Release(const ScriptCommand& cmd, double now);
  bool Tap(const ScriptCommand& cmd, double now);
  bool Back(const ScriptCommand& cmd, double now);
  bool Stroke(const ScriptCommand& cmd, double now);
  bool WaitSeconds(const ScriptCommand& cmd, double now);
  bool WaitFrames(const ScriptCommand& cmd, double now);
  bool Screenshot(const ScriptCommand& cmd, double now);
  bool Pause(const ScriptCommand& cmd, double now);
  bool Resume(const ScriptCommand& cmd, double now);
  bool Type(const ScriptCommand& cmd, double now);
  bool Quit(const ScriptCommand& cmd, double now);
  bool Offline(const ScriptCommand& cmd, double now);
  bool Online(const ScriptCommand& cmd, double now);
  bool ShowAd(const ScriptCommand& cmd, double now);

  Vec2 At(const ScriptPoint& p) const;
  Vec2 AlongStroke(const ScriptCommand& cmd, double fraction) const;
  // Moves on to the next command; returns true so a handler can end with it.
  bool Next();
  void Finish(bool quit);

  InputScript script_;
  Callbacks cb_;
  size_t index_ = 0;
  int stage_ = 0;         // progress inside the current command
  double startTime_ = 0;  // when the current wait or stroke began
  long long frame_ = 0;
  long long untilFrame_ = 0;
  bool pressed_ = false;
  Vec2 fingerAt_{};
  bool finished_ = false;
  World* world_ = nullptr;
  int hook_ = 0;
};

}  // namespace engine

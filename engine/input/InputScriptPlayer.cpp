/*
 * Walks the script's command list once per frame and turns each entry into Input events or a
 * callback to the main loop. Attach hooks Tick into the world; Tick looks up the handler for the
 * command at index_ and keeps going while handlers return true, so several commands can share a
 * frame. A handler that needs more frames returns false and keeps its place in stage_, which Next
 * sets back to 0 for the following command. Finger commands share fingerAt_ and pressed_, so a
 * later release knows where the finger is and whether it is down.
 */
#include "engine/input/InputScriptPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/ScriptAppCommands.h"
#include "engine/input/TouchScreenKeyboard.h"
#include "engine/platform/NetworkReachability.h"
#include "engine/render/Screen.h"

namespace engine {

InputScriptPlayer::InputScriptPlayer(InputScript script, Callbacks callbacks)
    : script_(std::move(script)), cb_(std::move(callbacks)) {}

// The hook's lambda holds `this`, so it must be gone from a living world before the player is.
InputScriptPlayer::~InputScriptPlayer() {
  // The world may have gone first; then its hooks went with it.
  if (world_ && World::Exists() && &World::Get() == world_) world_->RemoveFrameHook(hook_);
}

void InputScriptPlayer::Attach(World& world) {
  // Attaching again first drops the earlier hook; with both in place the script would advance
  // twice per frame.
  if (world_ && World::Exists() && &World::Get() == world_) world_->RemoveFrameHook(hook_);
  world_ = &world;
  hook_ = world.AddFrameHook(
      FramePhase::EarlyUpdate, [this] { Tick(world_->clock().unscaledTime()); }, kHookOrder);
}

int InputScriptPlayer::currentLine() const {
  // Finish moves index_ past the end, so this gives 0 even when a quit came in mid-script.
  return index_ < script_.commands().size() ? script_.commands()[index_].line : 0;
}

// The screen size is read at each call, so a percentage follows a resize, even in the middle of a
// stroke.
Vec2 InputScriptPlayer::At(const ScriptPoint& p) const { return p.Resolve(Screen::width(), Screen::height()); }

Vec2 InputScriptPlayer::AlongStroke(const ScriptCommand& cmd, double fraction) const {
  // Even speed along the whole path, whatever the lengths of its segments.
  std::vector<Vec2> pts;
  for (auto& p : cmd.points) pts.push_back(At(p));
  float total = 0;
  for (size_t i = 1; i < pts.size(); ++i) total += Vec2::Distance(pts[i - 1], pts[i]);
  // A path of no length, such as a single point or equal points, stays at its start.
  if (fraction >= 1 || total <= 0) return fraction >= 1 ? pts.back() : pts.front();
  float left = static_cast<float>(fraction) * total;
  for (size_t i = 1; i < pts.size(); ++i) {
    float seg = Vec2::Distance(pts[i - 1], pts[i]);
    // A zero-length segment is passed over, since it would divide by zero.
    if (left <= seg && seg > 0) return Vec2::Lerp(pts[i - 1], pts[i], left / seg);
    left -= seg;
  }
  // Reached when float rounding leaves a tiny rest after the last segment.
  return pts.back();
}

bool InputScriptPlayer::Next() {
  ++index_;
  stage_ = 0;
  return true;
}

void InputScriptPlayer::Finish(bool quit) {
  // State is settled before the callbacks run, so they already see finished() as true and
  // currentLine() as 0.
  finished_ = true;
  index_ = script_.commands().size();
  if (quit) {
    if (cb_.onQuit) cb_.onQuit();
  } else if (cb_.onFinished) {
    cb_.onFinished();
  }
}

InputScriptPlayer::Handler InputScriptPlayer::HandlerFor(ScriptOp op) {
  struct Entry {
    ScriptOp op;
    Handler run;
  };
  static constexpr Entry kHandlers[] = {
      {ScriptOp::Tap, &InputScriptPlayer::Tap},
      {ScriptOp::Press, &InputScriptPlayer::Press},
      {ScriptOp::Move, &InputScriptPlayer::Move},
      {ScriptOp::Release, &InputScriptPlayer::Release},
      {ScriptOp::Stroke, &InputScriptPlayer::Stroke},
      {ScriptOp::Back, &InputScriptPlayer::Back},
      {ScriptOp::Pause, &InputScriptPlayer::Pause},
      {ScriptOp::Resume, &InputScriptPlayer::Resume},
      {ScriptOp::WaitSeconds, &InputScriptPlayer::WaitSeconds},
      {ScriptOp::WaitFrames, &InputScriptPlayer::WaitFrames},
      {ScriptOp::Screenshot, &InputScriptPlayer::Screenshot},
      {ScriptOp::Type, &InputScriptPlayer::Type},
      {ScriptOp::Quit, &InputScriptPlayer::Quit},
      {ScriptOp::Offline, &InputScriptPlayer::Offline},
      {ScriptOp::Online, &InputScriptPlayer::Online},
      {ScriptOp::ShowAd, &InputScriptPlayer::ShowAd},
  };
  for (const Entry& e : kHandlers)
    if (e.op == op) return e.run;
  // Tick logs and skips an operation that has no entry in the table.
  return nullptr;
}

void InputScriptPlayer::Tick(double now) {
  // Counted before the commands run, so WaitFrames compares against the number of the frame being
  // played.
  ++frame_;
  const auto& cmds = script_.commands();
  while (!finished_) {
    // Reached in the same frame in which the last command returned true; an empty script finishes
    // on its first Tick.
    if (index_ >= cmds.size()) {
      Finish(false);
      return;
    }
    const ScriptCommand& c = cmds[index_];
    Handler run = HandlerFor(c.op);
    if (!run) {
      Log::Warning("input script: line " + std::to_string(c.line) + ": no player for this command, skipped");
      Next();
      continue;
    }
    if (!(this->*run)(c, now)) return;
  }
}

bool InputScriptPlayer::Press(const ScriptCommand& c, double) {
  // Only a warning: the second press still goes to Input as another pointer down at the new place.
  if (pressed_) Log::Warning("input script: line " + std::to_string(c.line) + ": press while pressed moves the finger");
  pressed_ = true;
  fingerAt_ = At(c.points[0]);
  Input::PointerDown(Input::kMouseFinger, fingerAt_);
  return Next();
}

bool InputScriptPlayer::Move(const ScriptCommand& c, double) {
  // Remembered even when no finger is down; a release without a point lifts here.
  fingerAt_ = At(c.points[0]);
  Input::PointerMove(Input::kMouseFinger, fingerAt_);
  return Next();
}

bool InputScriptPlayer::Release(const ScriptCommand& c, double) {
  if (!pressed_) {
    Log::Warning("input script: line " + std::to_string(c.line) + ": release without a press, skipped");
    return Next();
  }
  if (!c.points.empty()) fingerAt_ = At(c.points[0]);
  Input::PointerUp(Input::kMouseFinger, fingerAt_);
  pressed_ = false;
  return Next();
}

bool InputScriptPlayer::Tap(const ScriptCommand& c, double) {
  // Down in one frame, up in the next. The up frame returns true, so the following command starts
  // in that same frame.
  if (stage_ == 0) {
    fingerAt_ = At(c.points[0]);
    Input::PointerDown(Input::kMouseFinger, fingerAt_);
    stage_ = 1;
    return false;  // held for one frame
  }
  Input::PointerUp(Input::kMouseFinger, fingerAt_);
  pressed_ = false;
  return Next();
}

bool InputScriptPlayer::Back(const ScriptCommand&, double) {
  if (stage_ == 0) {
    Input::Key(KeyCode::Escape, true);
    stage_ = 1;
    return false;
  }
  Input::Key(KeyCode::Escape, false);
  return Next();
}

// Press, moves and lift take separate frames. A 0.1 s stroke at 60 frames per second presses in
// frame 0, moves in frames 1 to 6 and lifts in frame 7. With a duration of 0 it still takes three
// frames: press, one move to the end, lift.
bool InputScriptPlayer::Stroke(const ScriptCommand& c, double now) {
  if (stage_ == 0) {
    startTime_ = now;
    fingerAt_ = At(c.points.front());
    pressed_ = true;
    Input::PointerDown(Input::kMouseFinger, fingerAt_);
    stage_ = 1;
    return false;
  }
  if (stage_ == 1) {
    double elapsed = now - startTime_;
    double fraction = c.seconds > 0 ? std::min(1.0, elapsed / c.seconds) : 1.0;
    // Time steps may add up to a hair under the duration; without the tolerance the stroke would
    // need one more frame.
    if (elapsed + kTimeEpsilon >= c.seconds) fraction = 1.0;
    fingerAt_ = AlongStroke(c, fraction);
    Input::PointerMove(Input::kMouseFinger, fingerAt_);
    // The last point gets a frame of its own as a move before the finger lifts.
    if (fraction >= 1.0) stage_ = 2;
    return false;
  }
  Input::PointerUp(Input::kMouseFinger, fingerAt_);
  pressed_ = false;
  return Next();
}

bool InputScriptPlayer::WaitSeconds(const ScriptCommand& c, double now) {
  if (stage_ == 0) {
    startTime_ = now;
    stage_ = 1;
  }
  if (now + kTimeEpsilon < startTime_ + c.seconds) return false;
  return Next();
}

bool InputScriptPlayer::WaitFrames(const ScriptCommand& c, double) {
  if (stage_ == 0) {
    // `wait 3f` starting in frame 10 sets 13: frames 10, 11 and 12 return false and the next
    // command runs in frame 13. A count of 0 goes straight on.
    untilFrame_ = frame_ + c.frames;
    stage_ = 1;
  }
  if (frame_ < untilFrame_) return false;
  return Next();
}

bool InputScriptPlayer::Screenshot(const ScriptCommand& c, double) {
  // The picture is taken after the frame renders, so commands that follow in this same frame come
  // before it; a one-frame wait between them keeps them out.
  if (cb_.onScreenshot) cb_.onScreenshot(c.name);
  return Next();
}

bool InputScriptPlayer::Pause(const ScriptCommand&, double) {
  if (cb_.onPause) cb_.onPause();
  return Next();
}

bool InputScriptPlayer::Resume(const ScriptCommand&, double) {
  if (cb_.onResume) cb_.onResume();
  return Next();
}

bool InputScriptPlayer::Type(const ScriptCommand& c, double) {
  // Typed like a keyboard: the text lands in the open on-screen keyboard in this frame.
  if (!TouchScreenKeyboard::visible())
    Log::Warning("input script: line " + std::to_string(c.line) + ": type with no keyboard open; '" + c.text +
                 "' goes to no field");
  Input::TypeText(c.text);
  return Next();
}

bool InputScriptPlayer::Quit(const ScriptCommand&, double) {
  Finish(true);
  // False leaves Tick's loop at once; the commands after quit are not played.
  return false;
}

bool InputScriptPlayer::Offline(const ScriptCommand&, double) {
  NetworkReachability::SetForced(false);
  return Next();
}

bool InputScriptPlayer::Online(const ScriptCommand&, double) {
  NetworkReachability::SetForced(true);
  return Next();
}

bool InputScriptPlayer::ShowAd(const ScriptCommand& c, double) {
  // False means that no handler is set. The script goes on either way and does not wait for the
  // ad.
  if (!ScriptAppCommands::RequestShowAd(c.name, c.text))
    Log::Warning("input script: line " + std::to_string(c.line) + ": show-ad " + c.name +
                 ": this run has no ads to ask, skipped");
  return Next();
}

}  // namespace engine

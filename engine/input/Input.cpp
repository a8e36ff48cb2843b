/*
 * Buffers raw pointer, mouse, key and text events in a queue and replays them once per frame into
 * the state that readers query. Update first drops what belonged to the last frame, then applies
 * events from the front until one has to wait, then rebuilds the touch lists from the fingers. The
 * queue and all results live in one State held by the current RunContext. Primary button presses
 * are queued as finger 0 events, and applying those sets the mouse position and button flags as
 * well.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <deque>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/RunContext.h"
#include "engine/core/World.h"
#include "engine/input/TouchScreenKeyboard.h"

namespace engine {
namespace {

// MouseDown and MouseUp are queued for the other buttons only; the primary one travels as Down and
// Up of finger 0.
enum class RawKind { Down, Move, Up, Cancel, MouseDown, MouseUp, KeyDown, KeyUp, Text };

struct RawEvent {
  RawKind kind;
  int id = 0;  // finger, mouse button or key
  // Set for Down, Move and Up only; a Cancel carries no position.
  Vec2 pos{};
  std::string text;
};

struct Finger {
  int id;
  Vec2 pos;
  // Position when this frame's Update began, or where the finger went down; the frame's delta is
  // measured from here.
  Vec2 frameStart;
  TouchPhase phase;
};

struct State {
  int64_t lastFrame = -1;  // frame of the last hooked update
  std::deque<RawEvent> queue;
  std::vector<Finger> fingers;    // in the order they went down
  std::vector<Touch> touches;     // what readers see: the fingers nobody took
  std::vector<Touch> allTouches;  // taken fingers too
  std::set<int> taken;            // fingers taken with UseTouch, until they lift
  std::set<int> fingerChanged;    // began or ended this frame
  Vec2 mouse{};
  // Held lasts across frames, while the down and up flags live until the next Update.
  bool mouseHeld[Input::kMouseButtonCount] = {};
  bool mouseDown[Input::kMouseButtonCount] = {};
  bool mouseUp[Input::kMouseButtonCount] = {};
  // Buttons that already changed this frame; a second change has to wait.
  std::set<int> mouseChanged;
  std::set<KeyCode> keysHeld, keysDown, keysUp, keysChanged;
  std::string text;
};

// The run's input state.
State& S() { return RunContext::Current().get<State>(); }

// The pointer aims into the fingers vector, so adding or erasing a finger invalidates it.
Finger* FindFinger(int id) {
  for (auto& f : S().fingers)
    if (f.id == id) return &f;
  return nullptr;
}

// A lifted finger stays listed for the frame that reports its end, so being found does not mean
// being down.
bool IsLive(const Finger& f) { return f.phase != TouchPhase::Ended && f.phase != TouchPhase::Canceled; }

// Indexes the arrays unchecked: callers pass 0 or a button that ValidButton accepted.
void SetMouseButton(State& s, int b, bool down) {
  s.mouseChanged.insert(b);
  s.mouseHeld[b] = down;
  (down ? s.mouseDown : s.mouseUp)[b] = true;
}

// Applies one event; false when it must wait for the next frame.
bool Apply(const RawEvent& e) {
  State& s = S();
  switch (e.kind) {
    case RawKind::Down: {
      // Returning false leaves the event at the head of the queue, and everything behind it waits
      // too, which keeps the order. A Down and Up queued together give Began in one frame and
      // Ended in the next.
      if (s.fingerChanged.count(e.id)) return false;
      Finger* f = FindFinger(e.id);
      if (f && IsLive(*f)) {  // a second down without an up: the finger just moved
        f->pos = e.pos;
        break;
      }
      if (f) return false;  // ended this frame; its new gesture starts next frame
      s.fingers.push_back({e.id, e.pos, e.pos, TouchPhase::Began});
      s.fingerChanged.insert(e.id);
      if (e.id == Input::kMouseFinger) {
        s.mouse = e.pos;
        SetMouseButton(s, 0, true);
      }
      break;
    }
    case RawKind::Move: {
      Finger* f = FindFinger(e.id);
      if (f && !IsLive(*f)) {
        if (e.id != Input::kMouseFinger) break;
        return false;  // the mouse stays where it was released for this frame
      }
      // Moves of an unknown finger change nothing, except that finger 0 still moves the mouse,
      // which is hovering.
      if (f) f->pos = e.pos;
      if (e.id == Input::kMouseFinger) s.mouse = e.pos;
      break;
    }
    case RawKind::Up:
    case RawKind::Cancel: {
      Finger* f = FindFinger(e.id);
      if (!f || !IsLive(*f)) break;  // stray release
      if (s.fingerChanged.count(e.id)) return false;
      // A cancelled finger keeps its last known position.
      if (e.kind == RawKind::Up) f->pos = e.pos;
      f->phase = e.kind == RawKind::Up ? TouchPhase::Ended : TouchPhase::Canceled;
      s.fingerChanged.insert(e.id);
      if (e.id == Input::kMouseFinger) {
        s.mouse = f->pos;
        SetMouseButton(s, 0, false);
      }
      break;
    }
    case RawKind::MouseDown:
    case RawKind::MouseUp: {
      bool down = e.kind == RawKind::MouseDown;
      // Tested before the wait below, so a repeated press or release is dropped instead of holding
      // up the queue.
      if (s.mouseHeld[e.id] == down) break;
      if (s.mouseChanged.count(e.id)) return false;
      SetMouseButton(s, e.id, down);
      break;
    }
    case RawKind::KeyDown:
    case RawKind::KeyUp: {
      bool down = e.kind == RawKind::KeyDown;
      KeyCode k = static_cast<KeyCode>(e.id);
      if (s.keysHeld.count(k) == (down ? 1u : 0u)) break;  // repeat, or up without down
      if (s.keysChanged.count(k)) return false;
      s.keysChanged.insert(k);
      if (down) {
        s.keysHeld.insert(k);
        s.keysDown.insert(k);
      } else {
        s.keysHeld.erase(k);
        s.keysUp.insert(k);
      }
      break;
    }
    case RawKind::Text: s.text += e.text; break;
  }
  return true;
}

// The primary button is finger 0: once that finger is taken, button readers must not see it either.
void HideMouseButton(State& s) {
  s.mouseDown[0] = false;
  s.mouseUp[0] = false;
}

bool ValidButton(int b) { return b >= 0 && b < Input::kMouseButtonCount; }

bool ValidFinger(int id, const char* what) {
  if (id >= 0) return true;
  Log::Warning(std::string("input: ") + what + " for negative finger id " + std::to_string(id) + " ignored");
  return false;
}

}  // namespace

void Input::Install(World& world) {
  Reset();
  // Installed twice on one world, the update must still run once a frame.
  world.AddFrameHook(
      FramePhase::EarlyUpdate,
      [&world] {
        int64_t frame = world.clock().frameCount();
        if (S().lastFrame == frame) return;
        S().lastFrame = frame;
        Update();
        TouchScreenKeyboard::Update();
      },
      kHookOrder);
}

void Input::Reset() { S() = State{}; }

void Input::Update() {
  State& s = S();
  // Taken marks are released here, a frame after the lift, so the Ended touch of a taken finger
  // stays hidden too. This must precede the erase, which forgets the ids.
  for (const Finger& f : s.fingers)
    if (!IsLive(f)) s.taken.erase(f.id);
  s.fingers.erase(std::remove_if(s.fingers.begin(), s.fingers.end(), [](const Finger& f) { return !IsLive(f); }),
                  s.fingers.end());
  // Surviving fingers start the frame at rest; Began and Moved last one frame.
  for (auto& f : s.fingers) {
    f.frameStart = f.pos;
    f.phase = TouchPhase::Stationary;
  }
  s.fingerChanged.clear();
  s.mouseChanged.clear();
  std::fill(std::begin(s.mouseDown), std::end(s.mouseDown), false);
  std::fill(std::begin(s.mouseUp), std::end(s.mouseUp), false);
  s.keysDown.clear();
  s.keysUp.clear();
  s.keysChanged.clear();
  s.text.clear();

  while (!s.queue.empty() && Apply(s.queue.front())) s.queue.pop_front();

  s.touches.clear();
  s.allTouches.clear();
  for (auto& f : s.fingers) {
    // Several moves in one frame merge into one touch: from (10,10) through (14,10) to (20,10)
    // reads as Moved with delta (10,0). A finger that returns to its start stays Stationary, and a
    // new finger reports zero delta even if it moved after the press.
    if (f.phase == TouchPhase::Stationary && !(f.pos == f.frameStart)) f.phase = TouchPhase::Moved;
    Vec2 delta = f.phase == TouchPhase::Began ? Vec2{} : f.pos - f.frameStart;
    s.allTouches.push_back({f.id, f.pos, delta, f.phase});
    if (!s.taken.count(f.id)) s.touches.push_back(s.allTouches.back());
  }
  // Applying the release of a taken finger 0 has just set the up flag again, so it is cleared once
  // more.
  if (s.taken.count(kMouseFinger)) HideMouseButton(s);
}

// Works at once as well as for later frames: the touch leaves the current list, and the taken mark
// keeps Update from listing it again. The copy in allTouches stays.
void Input::UseTouch(int fingerId) {
  State& s = S();
  const Finger* f = FindFinger(fingerId);
  if (!f || !IsLive(*f)) return;  // nothing to take, and a lifted finger must not stay taken
  s.taken.insert(fingerId);
  s.touches.erase(
      std::remove_if(s.touches.begin(), s.touches.end(), [fingerId](const Touch& t) { return t.fingerId == fingerId; }),
      s.touches.end());
  if (fingerId == kMouseFinger) HideMouseButton(s);
}

bool Input::IsTouchUsed(int fingerId) { return S().taken.count(fingerId) > 0; }

const std::vector<Touch>& Input::allTouches() { return S().allTouches; }

int Input::touchCount() { return static_cast<int>(S().touches.size()); }

// An index out of range logs an error and yields a default Touch.
Touch Input::GetTouch(int index) {
  const auto& t = S().touches;
  if (index < 0 || index >= static_cast<int>(t.size())) {
    Log::Error("input: GetTouch(" + std::to_string(index) + ") with " + std::to_string(t.size()) + " touches");
    return Touch{};
  }
  return t[static_cast<size_t>(index)];
}

const std::vector<Touch>& Input::touches() { return S().touches; }

// The pointer is good only until the touch list changes, which UseTouch and the next Update both
// do.
const Touch* Input::FindTouch(int fingerId) {
  for (const auto& t : S().touches)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

Vec3 Input::mousePosition() { return {S().mouse.x, S().mouse.y, 0}; }

bool Input::GetMouseButton(int b) {
  // The held flag of a taken finger stays set underneath, so it is masked here; the down and up
  // flags are cleared directly instead.
  return ValidButton(b) && S().mouseHeld[b] && !(b == 0 && S().taken.count(kMouseFinger));
}
bool Input::GetMouseButtonDown(int b) { return ValidButton(b) && S().mouseDown[b]; }
bool Input::GetMouseButtonUp(int b) { return ValidButton(b) && S().mouseUp[b]; }

bool Input::GetKey(KeyCode k) { return S().keysHeld.count(k) > 0; }
bool Input::GetKeyDown(KeyCode k) { return S().keysDown.count(k) > 0; }
bool Input::GetKeyUp(KeyCode k) { return S().keysUp.count(k) > 0; }
// The held state is left alone, so GetKey still reports a key that is down.
void Input::UseKey(KeyCode k) {
  S().keysDown.erase(k);
  S().keysUp.erase(k);
}
const std::string& Input::inputString() { return S().text; }

void Input::PointerDown(int id, Vec2 p) {
  if (ValidFinger(id, "press")) S().queue.push_back({RawKind::Down, id, p, {}});
}
void Input::PointerMove(int id, Vec2 p) {
  if (ValidFinger(id, "move")) S().queue.push_back({RawKind::Move, id, p, {}});
}
void Input::PointerUp(int id, Vec2 p) {
  if (ValidFinger(id, "release")) S().queue.push_back({RawKind::Up, id, p, {}});
}
void Input::PointerCancel(int id) {
  if (ValidFinger(id, "cancel")) S().queue.push_back({RawKind::Cancel, id, {}, {}});
}

void Input::MouseButton(int button, bool down) {
  if (!ValidButton(button)) {
    Log::Warning("input: mouse button " + std::to_string(button) + " ignored");
    return;
  }
  if (button == 0) {
    // The primary button is finger 0, pressed where the mouse is.
    Vec2 at = S().mouse;
    // The stored mouse position lags behind the queue, so the newest queued finger 0 position
    // wins. With the mouse at (0,0) and a move to (40,30) still queued, the press lands at
    // (40,30). The kind test is needed because text events also have id 0 and a cancel has no
    // position.
    if (!S().queue.empty())
      for (auto it = S().queue.rbegin(); it != S().queue.rend(); ++it)
        if (it->id == kMouseFinger &&
            (it->kind == RawKind::Move || it->kind == RawKind::Down || it->kind == RawKind::Up)) {
          at = it->pos;
          break;
        }
    down ? PointerDown(kMouseFinger, at) : PointerUp(kMouseFinger, at);
    return;
  }
  S().queue.push_back({down ? RawKind::MouseDown : RawKind::MouseUp, button, {}, {}});
}

void Input::Key(KeyCode key, bool down) {
  if (key == KeyCode::None) return;
  S().queue.push_back({down ? RawKind::KeyDown : RawKind::KeyUp, static_cast<int>(key), {}, {}});
}

void Input::TypeText(const std::string& text) {
  if (!text.empty()) S().queue.push_back({RawKind::Text, 0, {}, text});
}

}  // namespace engine

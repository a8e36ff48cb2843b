// What the fingers, the mouse and the keys did this frame. Sources (SDL events, the input script)
// queue raw events at any time; once per frame, in FramePhase::EarlyUpdate, they are turned into
// touches with phases and one-frame Down/Up flags. The mouse's primary button is finger 0, and
// finger 0 is the mouse, so code that reads either sees the same gesture.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace engine {

class World;

class Input {
 public:
  // Runs before anything else in EarlyUpdate, so the whole frame reads the same state.
  static constexpr int kHookOrder = -200;
  static constexpr int kMouseFinger = 0;
  static constexpr int kMouseButtonCount = 3;  // 0 primary, 1 secondary, 2 middle

  // Clears all state and hooks the per-frame update into `world`; the on-screen keyboard takes the
  // frame's typed text and keys right after it.
  static void Install(World& world);
  static void Reset();
  // The per-frame step (the installed hook calls it).
  static void Update();

  static int touchCount();
  static Touch GetTouch(int index);
  static const std::vector<Touch>& touches();
  // The touch of that finger this frame, or nothing.
  static const Touch* FindTouch(int fingerId);

  static Vec3 mousePosition();
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);

  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  // Takes this frame's press and release of `key`: readers later in the frame see neither, so a
  // modal that answered the back key keeps it from the screens beneath.
  static void UseKey(KeyCode key);
  // Takes a finger for the rest of its gesture: from now until it lifts, touches(), touchCount(),
  // GetTouch, FindTouch and the primary mouse button leave it out, so what reads input later in the
  // frame (the world's touch objects) never sees a touch that a canvas answered.
  static void UseTouch(int fingerId);
  static bool IsTouchUsed(int fingerId);
  // This frame's touches with the taken fingers too, for whoever took them.
  static const std::vector<Touch>& allTouches();
  // Characters typed this frame.
  static const std::string& inputString();

  // Raw events, applied at the next Update in the order they came. A finger or key changes state
  // at most once a frame: a press and release that arrive together are seen in two frames.
  static void PointerDown(int fingerId, Vec2 screen);
  static void PointerMove(int fingerId, Vec2 screen);  // finger 0 while up: the mouse hovering
  static void PointerUp(int fingerId, Vec2 screen);
  static void PointerCancel(int fingerId);
  static void MouseButton(int button, bool down);  // 1 and 2; the primary is finger 0
  static void Key(KeyCode key, bool down);
  static void TypeText(const std::string& text);
};

}  // namespace engine

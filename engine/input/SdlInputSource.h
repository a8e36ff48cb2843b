// Turns the window's SDL events into Input's raw events: the left mouse button is finger 0, real
// touch-screen fingers take the lowest free finger ids, Escape and the back key are KeyCode::Escape.
// SDL's own touch-to-mouse and mouse-to-touch copies are dropped, so no gesture counts twice.
#pragma once
#include <SDL.h>

#include <map>
#include <utility>

#include "engine/core/Vec2.h"
#include "engine/input/KeyCode.h"

namespace engine {

class SdlInputSource {
 public:
  // Feeds one event; returns whether it was an input event that was used.
  bool HandleEvent(const SDL_Event& event);
  static KeyCode KeyFromSdl(SDL_Keycode key);

 private:
  Vec2 MouseToScreen(uint32_t windowId, int x, int y) const;
  static Vec2 FingerToScreen(float x, float y);
  int FreeFingerId() const;

  std::map<std::pair<SDL_TouchID, SDL_FingerID>, int> fingers_;
  bool mouseDown_ = false;
};

}  // namespace engine

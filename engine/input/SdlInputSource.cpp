/*
 * Maps SDL mouse, touch, key and text events onto Input's calls, with positions turned into screen
 * pixels counted from the bottom-left. HandleEvent does the sorting and returns false for what it
 * drops. The mouse and real touches share one set of finger ids: mouseDown_ marks the mouse's hold
 * on its id, fingers_ maps each touching finger to its own, and FreeFingerId reads both so that no
 * two hold the same one.
 */
#include "engine/input/SdlInputSource.h"

#include "engine/input/Input.h"
#include "engine/render/Screen.h"

namespace engine {

KeyCode SdlInputSource::KeyFromSdl(SDL_Keycode key) {
  switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return KeyCode::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyCode::Return;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_q: return KeyCode::Q;
    case SDLK_w: return KeyCode::W;
    case SDLK_e: return KeyCode::E;
    default: return KeyCode::None;
  }
}

// SDL counts y from the top, so y is flipped. In a 400x300 window on an 800x600 screen, (100, 50)
// scales to (200, 100) and becomes (200, 499).
Vec2 SdlInputSource::MouseToScreen(uint32_t windowId, int x, int y) const {
  // Window points to screen pixels (they differ on high-density displays); without a window the
  // event is taken to be in screen pixels already.
  float sx = 1, sy = 1;
  if (SDL_Window* w = SDL_GetWindowFromID(windowId)) {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(w, &ww, &wh);
    if (ww > 0 && wh > 0) {
      sx = static_cast<float>(Screen::width()) / static_cast<float>(ww);
      sy = static_cast<float>(Screen::height()) / static_cast<float>(wh);
    }
  }
  return {static_cast<float>(x) * sx, static_cast<float>(Screen::height() - 1) - static_cast<float>(y) * sy};
}

// SDL gives touches as 0 to 1 from the top-left. On an 800x600 screen (0.5, 0) becomes (399.5,
// 599), the top row.
Vec2 SdlInputSource::FingerToScreen(float x, float y) {
  return {x * static_cast<float>(Screen::width() - 1), (1.0f - y) * static_cast<float>(Screen::height() - 1)};
}

// With ids 0 and 2 taken this gives 1. The loop ends because only finitely many ids are in use.
int SdlInputSource::FreeFingerId() const {
  for (int id = 0;; ++id) {
    bool used = mouseDown_ && id == Input::kMouseFinger;
    for (auto& [key, v] : fingers_) used = used || v == id;
    if (!used) return id;
  }
}

bool SdlInputSource::HandleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEMOTION: {
      if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
      // A touch holding finger 0 owns it; the mouse only hovers then.
      bool touchOwnsFinger0 = !mouseDown_ && FreeFingerId() != Input::kMouseFinger;
      if (touchOwnsFinger0) return false;
      Input::PointerMove(Input::kMouseFinger, MouseToScreen(e.motion.windowID, e.motion.x, e.motion.y));
      return true;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) return false;
      bool down = e.type == SDL_MOUSEBUTTONDOWN;
      Vec2 at = MouseToScreen(e.button.windowID, e.button.x, e.button.y);
      if (e.button.button == SDL_BUTTON_LEFT) {
        // Drops a button event that changes nothing, including the release of a press that was
        // refused because a touch held the finger.
        if (down == mouseDown_) return false;
        if (down) {
          // Must be asked before mouseDown_ is set, or the mouse would find its own id taken.
          if (FreeFingerId() != Input::kMouseFinger) return false;  // a touch holds finger 0
          mouseDown_ = true;
          Input::PointerDown(Input::kMouseFinger, at);
        } else {
          mouseDown_ = false;
          Input::PointerUp(Input::kMouseFinger, at);
        }
        return true;
      }
      if (e.button.button == SDL_BUTTON_RIGHT) Input::MouseButton(1, down);
      else if (e.button.button == SDL_BUTTON_MIDDLE) Input::MouseButton(2, down);
      else return false;
      return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return false;
      // Finger ids are told apart per touch device, so the device is part of the key.
      auto key = std::make_pair(e.tfinger.touchId, e.tfinger.fingerId);
      Vec2 at = FingerToScreen(e.tfinger.x, e.tfinger.y);
      auto it = fingers_.find(key);
      if (e.type == SDL_FINGERDOWN) {
        if (it != fingers_.end()) return false;
        int id = FreeFingerId();
        fingers_[key] = id;
        Input::PointerDown(id, at);
      } else if (it == fingers_.end()) {
        // A motion or lift without a known finger down has no id to report under.
        return false;
      } else if (e.type == SDL_FINGERMOTION) {
        Input::PointerMove(it->second, at);
      } else {
        Input::PointerUp(it->second, at);
        // Frees the id, so the next finger to land may get it.
        fingers_.erase(it);
      }
      return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // SDL repeats a held key; only the first press goes through.
      if (e.key.repeat) return false;
      KeyCode k = KeyFromSdl(e.key.keysym.sym);
      if (k == KeyCode::None) return false;
      Input::Key(k, e.type == SDL_KEYDOWN);
      return true;
    }
    case SDL_TEXTINPUT: Input::TypeText(e.text.text); return true;
    default: return false;
  }
}

}  // namespace engine

// The app's drawing surface: a shown SDL window, or a hidden one on SDL's offscreen driver over EGL
// (no X server needed), with the SDL renderer that draws into it. The run's backend picks which.
// The renderer path is OpenGL first, then OpenGL ES 2, then SDL's software renderer.
#pragma once
#include <string>

#include "engine/core/Event.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace engine {

// A phone-like portrait window by default.
constexpr int kDefaultDisplayWidth = 540;
constexpr int kDefaultDisplayHeight = 960;

// SDL's video driver that draws without any display server.
constexpr const char* kOffscreenVideoDriver = "offscreen";

struct DisplayOptions {
  int width = kDefaultDisplayWidth;
  int height = kDefaultDisplayHeight;
  std::string title = "toddlepaint";
  std::string videoDriver;  // asked of SDL when it starts video; empty: SDL's own choice
  bool visible = true;      // shown and resizable; false: hidden, drawn into off screen
  bool vsync = true;        // wait for the screen's refresh on present

  // A hidden surface on the offscreen driver that never waits for a refresh.
  static DisplayOptions Offscreen(int width, int height) {
    DisplayOptions o;
    o.width = width;
    o.height = height;
    o.videoDriver = kOffscreenVideoDriver;
    o.visible = false;
    o.vsync = false;
    return o;
  }
};

enum class RenderPath { None, OpenGL, OpenGLES2, Software };

class Display {
 public:
  Display() = default;
  ~Display();
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  // Opens the window or off-screen surface. Returns false (with a log line) when no path works.
  bool Init(const DisplayOptions& options);
  void Shutdown();
  bool IsOpen() const { return renderer_ != nullptr; }

  // Shows the frame that was drawn.
  void Present();
  // Feeds a window event; returns true when it was a resize (the new size is then current).
  bool HandleEvent(const SDL_Event& event);

  SDL_Window* window() const { return window_; }
  SDL_Renderer* renderer() const { return renderer_; }
  RenderPath path() const { return path_; }
  const std::string& pathName() const { return pathName_; }
  // SDL's video driver ("x11", "wayland", "offscreen", ...): a window on "offscreen" is not seen.
  const std::string& videoDriver() const { return videoDriver_; }
  // Drawable size in pixels (differs from the window size on high-density screens).
  int width() const { return width_; }
  int height() const { return height_; }
  // The one open display, or null.
  static Display* Current();

  Event<int, int> OnResized;
  // Raised before the SDL renderer goes: GPU textures made from it must be released here.
  Event<> OnBeforeShutdown;

 private:
  bool CreateRenderer();
  void RefreshSize();

  DisplayOptions options_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  RenderPath path_ = RenderPath::None;
  std::string pathName_ = "none";
  std::string videoDriver_;
  int width_ = 0, height_ = 0;
  bool ownsVideo_ = false;
};

}  // namespace engine

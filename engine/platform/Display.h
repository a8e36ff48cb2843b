// The app's drawing surface: an SDL window (window mode) or an off-screen GL context (headless,
// SDL's offscreen driver over EGL, no X server needed), with the SDL renderer that draws into it.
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

struct DisplayOptions {
  bool headless = false;
  int width = kDefaultDisplayWidth;
  int height = kDefaultDisplayHeight;
  std::string title = "toddlepaint";
  bool vsync = true;  // window mode only; headless never waits for a refresh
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
  bool headless() const { return options_.headless; }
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

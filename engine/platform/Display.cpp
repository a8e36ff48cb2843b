/*
 * Owns the SDL window and renderer from Init to Shutdown. Init starts video if nobody has, opens a
 * window, then lets CreateRenderer try the drivers in turn; a failure after video is up goes
 * through Shutdown, which releases whatever exists so far. HandleEvent and RefreshSize keep the
 * stored size in step with the window and tell listeners when it changes.
 */
#include "engine/platform/Display.h"

#include <SDL.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Log.h"

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#endif

namespace engine {
namespace {
Display* g_current = nullptr;

struct PathChoice {
  const char* driver;  // SDL render driver name
  RenderPath path;
};
// Listed in order of preference, which CreateRenderer follows unless the environment names another
// driver.
constexpr PathChoice kPaths[] = {
    {"opengl", RenderPath::OpenGL},
    {"opengles2", RenderPath::OpenGLES2},
    {"software", RenderPath::Software},
};

std::string GlDescription() {
  using GetString = const unsigned char* (*)(unsigned int);
  constexpr unsigned int kGlRenderer = 0x1F01;  // GL_RENDERER
  // The function is looked up at run time, so the engine need not link to GL. glGetString needs a
  // current context, so this is called after the renderer has been created.
  auto fn = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* s = fn ? fn(kGlRenderer) : nullptr;
  return s ? reinterpret_cast<const char*>(s) : "unknown GL";
}
}  // namespace

Display::~Display() { Shutdown(); }

Display* Display::Current() { return g_current; }

namespace {
// The leak checker runs at exit, after SDL has unloaded the GL driver, and then sees the driver's
// own allocations as leaks; keeping the driver loaded keeps them reachable.
void KeepGlDriverLoadedForLeakChecks() {
#if defined(__SANITIZE_ADDRESS__)
  // RTLD_NODELETE keeps a library mapped even after SDL closes it. For one that is absent dlopen
  // returns null, which is ignored.
  for (const char* lib : {"libEGL.so.1", "libEGL_mesa.so.0", "libGLX_mesa.so.0", "libGL.so.1", "libglapi.so.0",
                          "libGLdispatch.so.0", "libLLVM-15.so.1", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
    dlopen(lib, RTLD_NOW | RTLD_NODELETE);
#endif
}
}  // namespace

bool Display::Init(const DisplayOptions& options) {
  KeepGlDriverLoadedForLeakChecks();
  // An open display keeps its present options; the new ones are not applied.
  if (IsOpen()) {
    Log::Warning("display: already open");
    return true;
  }
  options_ = options;
  // One bad side replaces both, so 800x0 becomes the full default size rather than a mix.
  if (options_.width <= 0 || options_.height <= 0) {
    Log::Warning("display: bad size " + std::to_string(options_.width) + "x" + std::to_string(options_.height) +
                 ", using " + std::to_string(kDefaultDisplayWidth) + "x" + std::to_string(kDefaultDisplayHeight));
    options_.width = kDefaultDisplayWidth;
    options_.height = kDefaultDisplayHeight;
  }
  // Video started elsewhere keeps its driver, and ownsVideo_ stays false so that Shutdown does not
  // release a reference this display never took.
  if (SDL_WasInit(SDL_INIT_VIDEO)) {
    const char* current = SDL_GetCurrentVideoDriver();
    if (!options_.videoDriver.empty() && current && options_.videoDriver != current)
      Log::Warning(std::string("display: video already running on '") + current + "', not '" + options_.videoDriver +
                   "'");
  } else {
    // An off-screen run must never reach for an X server: the offscreen driver renders through EGL alone.
    if (!options_.videoDriver.empty()) SDL_SetHint(SDL_HINT_VIDEODRIVER, options_.videoDriver.c_str());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      Log::Error(std::string("display: no video: ") + SDL_GetError());
      return false;
    }
    ownsVideo_ = true;
  }

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= options_.visible ? SDL_WINDOW_RESIZABLE : SDL_WINDOW_HIDDEN;
  window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.width,
                             options_.height, flags);
  if (!window_) {
    // Some drivers have no GL at all; the software renderer still needs a window.
    Log::Warning(std::string("display: no GL window: ") + SDL_GetError());
    flags &= ~static_cast<Uint32>(SDL_WINDOW_OPENGL);
    window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.width,
                               options_.height, flags);
  }
  if (!window_) {
    Log::Error(std::string("display: no window: ") + SDL_GetError());
    // With no renderer yet, this raises no OnBeforeShutdown; it just gives back video if this
    // display started it.
    Shutdown();
    return false;
  }
  if (!CreateRenderer()) {
    Shutdown();
    return false;
  }
  RefreshSize();
  // Set only once window and renderer both exist, so Current does not hand out a half-open
  // display.
  g_current = this;
  const char* video = SDL_GetCurrentVideoDriver();
  videoDriver_ = video ? video : "unknown";
  Log::Info(std::string("display: ") + (options_.visible ? "window " : "hidden ") + std::to_string(width_) + "x" +
            std::to_string(height_) + " on video '" + videoDriver_ + "' via " + pathName_);
  return true;
}

bool Display::CreateRenderer() {
  std::vector<PathChoice> order(std::begin(kPaths), std::end(kPaths));
  // SDL's own variable lets a run pick a path (e.g. to measure the software renderer).
  if (const char* wanted = std::getenv("SDL_RENDER_DRIVER")) {
    // The wanted driver trades places with the first and the others remain as fallbacks:
    // "software" gives software, opengles2, opengl. An unknown name leaves the order alone.
    for (size_t i = 0; i < order.size(); ++i)
      if (std::string(order[i].driver) == wanted) std::swap(order[0], order[i]);
  }
  for (const PathChoice& choice : order) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, choice.driver);
    Uint32 flags = choice.path == RenderPath::Software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED;
    flags |= SDL_RENDERER_TARGETTEXTURE;
    if (options_.vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
    renderer_ = SDL_CreateRenderer(window_, -1, flags);
    if (!renderer_) {
      Log::Warning(std::string("display: renderer '") + choice.driver + "' failed: " + SDL_GetError());
      continue;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    if (std::string(info.name) != choice.driver)
      Log::Warning(std::string("display: asked for '") + choice.driver + "', got '" + info.name + "'");
    // SDL may pick another driver than the one hinted, so the path follows the name it reports;
    // the requested path stands only when that name is not in kPaths.
    path_ = choice.path;
    for (const PathChoice& c : kPaths)
      if (std::string(info.name) == c.driver) path_ = c.path;
    pathName_ = info.name;
    if (path_ == RenderPath::OpenGL || path_ == RenderPath::OpenGLES2) pathName_ += " (" + GlDescription() + ")";
    if (path_ == RenderPath::Software) Log::Warning("display: drawing with SDL's software renderer (slow)");
    return true;
  }
  Log::Error("display: no renderer could be created");
  return false;
}

void Display::Shutdown() {
  // Listeners run while the renderer is still alive, so they can free textures that belong to it.
  // After that the order is renderer, window, video, each depending on the next. Cleared pointers
  // and flags make a second call harmless, which matters because the destructor calls this too.
  if (renderer_) OnBeforeShutdown.Invoke();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  renderer_ = nullptr;
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  ownsVideo_ = false;
  path_ = RenderPath::None;
  pathName_ = "none";
  videoDriver_.clear();
  width_ = height_ = 0;
  // Another display may have become current since, and its pointer must stay.
  if (g_current == this) g_current = nullptr;
}

void Display::Present() {
  if (renderer_) SDL_RenderPresent(renderer_);
}

void Display::RefreshSize() {
  int w = 0, h = 0;
  // The output size is in pixels and can exceed the window's size on a high-density screen, where
  // an 800x600 window may draw 1600x1200. The window's size is the fallback when there is no
  // usable output size.
  if (renderer_ && SDL_GetRendererOutputSize(renderer_, &w, &h) == 0 && w > 0 && h > 0) {
    width_ = w;
    height_ = h;
  } else if (window_) {
    SDL_GetWindowSize(window_, &width_, &height_);
  }
}

bool Display::HandleEvent(const SDL_Event& event) {
  // Events carry a window id, so those of other windows are left alone.
  if (event.type != SDL_WINDOWEVENT || !window_ || event.window.windowID != SDL_GetWindowID(window_)) return false;
  if (event.window.event != SDL_WINDOWEVENT_SIZE_CHANGED && event.window.event != SDL_WINDOWEVENT_RESIZED) return false;
  int oldW = width_, oldH = height_;
  RefreshSize();
  // SDL can send both event kinds for one resize; the second finds the size already stored, so
  // OnResized fires once.
  if (width_ == oldW && height_ == oldH) return false;
  OnResized.Invoke(width_, height_);
  return true;
}

}  // namespace engine

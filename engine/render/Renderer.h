// Draws the world once a frame (a Render-phase frame hook): every enabled camera in depth order,
// into the screen or its render texture, each with the renderables on layers it sees, and the
// shown screen overlays (canvases) between them by their depth; then takes the screenshots asked
// for. Works the same in a window and headless.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Color32.h"

struct SDL_Renderer;

namespace engine {

class Camera;
class Display;
class ScreenOverlay;
class World;

// Where the screen shows no camera.
constexpr Color32 kScreenBackground{0, 0, 0, 255};

struct RenderStats {
  int cameras = 0;
  int overlays = 0;  // screen overlays (canvases) drawn
  int drawCalls = 0;
  int triangles = 0;
  // Whole-screen clears before the cameras (none when the first one clears all of it itself).
  int screenClears = 0;
  // The frame's GL work was handed to the driver (GL paths only).
  bool glFlushed = false;
};

class Renderer {
 public:
  // Draws through `display` (which must outlive the renderer or shut down first; either is safe).
  Renderer(World& world, Display& display);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // The frame hook's work; call it directly to draw outside a world step.
  void RenderFrame();
  // Draws one camera now, enabled or not (cameras that render on demand, like a painting camera).
  void RenderCamera(Camera& camera);

  // Writes the next rendered frame (this one, if it has not rendered yet) as a PNG at `path`.
  void RequestScreenshot(std::string path);
  size_t pendingScreenshots() const { return screenshots_.size(); }
  // What is on the screen now (bottom row first); false without a display.
  bool ReadScreen(std::vector<Color32>& pixels, int& width, int& height);

  bool ready() const { return sdl_ != nullptr; }
  SDL_Renderer* sdl() const { return sdl_; }
  const RenderStats& lastFrameStats() const { return stats_; }

  // The renderer of the running app, or null.
  static Renderer* Current();

 private:
  bool ClearsWholeScreen(const Camera& camera) const;
  void RenderOverlay(ScreenOverlay& overlay);
  void DeviceLost();
  void SyncScreenSize();
  void TakeScreenshots();

  World& world_;
  Display& display_;
  SDL_Renderer* sdl_ = nullptr;
  void (*glFlush_)() = nullptr;
  int hook_ = 0;
  uint64_t resizeHandle_ = 0;
  uint64_t shutdownHandle_ = 0;
  std::vector<std::string> screenshots_;
  RenderStats stats_;
};

}  // namespace engine

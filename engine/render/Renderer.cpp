/*
 * Draws a frame whenever the world runs its Render phase. RenderFrame follows the output size,
 * clears the screen if no camera will, draws cameras and overlays merged by depth, and writes
 * queued screenshots last, when the picture is whole. RenderCamera sorts what its camera sees and
 * lets each item add to a DrawList, while RenderOverlay hands the list to the overlay itself. The
 * SDL renderer is borrowed from the display and set to null before the display shuts down, after
 * which drawing and read-back return early.
 */
#include "engine/render/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Display.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/GpuResource.h"
#include "engine/render/Png.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderable.h"
#include "engine/render/Screen.h"
#include "engine/render/ScreenOverlay.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {
// The viewport in target pixels, rows counted from the top as SDL counts them.
SDL_Rect ViewportPixels(Rect v, int targetW, int targetH) {
  // Clamping keeps a viewport that sticks out within the target. The top edge comes from the upper
  // y: in a target 200 high, a viewport with y 0.5 and height 0.5 gives y1 = 200, so the rectangle
  // starts at row 0 and is 100 high.
  float x0 = std::clamp(v.x, 0.0f, 1.0f) * targetW, y0 = std::clamp(v.y, 0.0f, 1.0f) * targetH;
  float x1 = std::clamp(v.xMax(), 0.0f, 1.0f) * targetW, y1 = std::clamp(v.yMax(), 0.0f, 1.0f) * targetH;
  return {static_cast<int>(std::lround(x0)), static_cast<int>(std::lround(targetH - y1)),
          static_cast<int>(std::lround(x1 - x0)), static_cast<int>(std::lround(y1 - y0))};
}

Renderer* g_current = nullptr;

// Sort keys worked out once per item, so comparisons need no lookups. `sequence` is the place in
// Renderable::All(), which is creation order.
struct SortItem {
  Renderable* renderable;
  int layer;
  int order;
  float distance;
  size_t sequence;
};
}  // namespace

Renderer::Renderer(World& world, Display& display) : world_(world), display_(display) {
  if (g_current) Log::Warning("renderer: a second renderer replaces the first");
  g_current = this;
  sdl_ = display.renderer();
  if (!sdl_) Log::Error("renderer: the display is not open; nothing will be drawn");
  GpuResource::SetDevice(sdl_);
  // Only the GL paths have this function; elsewhere the pointer stays null and RenderFrame skips
  // the call.
  if (sdl_ && (display.path() == RenderPath::OpenGL || display.path() == RenderPath::OpenGLES2))
    glFlush_ = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFlush"));
  SyncScreenSize();
  hook_ = world_.AddFrameHook(FramePhase::Render, [this] { RenderFrame(); });
  resizeHandle_ = display_.OnResized.Add([this](int w, int h) { Screen::SetSize(w, h); });
  shutdownHandle_ = display_.OnBeforeShutdown.Add([this] { DeviceLost(); });
}

Renderer::~Renderer() {
  world_.RemoveFrameHook(hook_);
  display_.OnResized.Remove(resizeHandle_);
  display_.OnBeforeShutdown.Remove(shutdownHandle_);
  if (!screenshots_.empty())
    Log::Warning("renderer: " + std::to_string(screenshots_.size()) + " screenshots were never taken");
  // Both globals are cleared only if they are still this renderer's, since a later one may have
  // replaced them.
  if (GpuResource::device() == sdl_) GpuResource::SetDevice(nullptr);
  if (g_current == this) g_current = nullptr;
}

Renderer* Renderer::Current() { return g_current; }

// Runs while the display is about to shut down, so nothing here uses the SDL renderer afterwards.
void Renderer::DeviceLost() {
  if (GpuResource::device() == sdl_) GpuResource::SetDevice(nullptr);
  sdl_ = nullptr;
  glFlush_ = nullptr;
}

// Also called each frame, so a size change is picked up without a resize event. Screen is set only
// when the size differs.
void Renderer::SyncScreenSize() {
  int w = 0, h = 0;
  if (sdl_ && SDL_GetRendererOutputSize(sdl_, &w, &h) == 0 && (w != Screen::width() || h != Screen::height()))
    Screen::SetSize(w, h);
}

void Renderer::RenderFrame() {
  stats_ = {};
  if (!sdl_) {
    if (!screenshots_.empty()) {
      Log::Error("renderer: no display; dropping " + std::to_string(screenshots_.size()) + " screenshots");
      screenshots_.clear();
    }
    return;
  }
  SyncScreenSize();
  Texture::StartUploadFrame();
  SDL_SetRenderTarget(sdl_, nullptr);
  SDL_RenderSetClipRect(sdl_, nullptr);

  std::vector<Camera*> cameras;
  for (Camera* c : Camera::AllCameras())
    if (c->IsActiveAndEnabled()) cameras.push_back(c);
  // Stable, so cameras of equal depth keep their order from AllCameras().
  std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  // The first camera on the screen that clears all of it leaves nothing of a clear before it.
  auto onScreen = std::find_if(cameras.begin(), cameras.end(), [](Camera* c) { return !c->targetTexture; });
  if (onScreen == cameras.end() || !ClearsWholeScreen(**onScreen)) {
    SDL_SetRenderDrawColor(sdl_, kScreenBackground.r, kScreenBackground.g, kScreenBackground.b, kScreenBackground.a);
    SDL_RenderClear(sdl_);
    ++stats_.screenClears;
  }
  std::vector<ScreenOverlay*> overlays;
  for (ScreenOverlay* o : ScreenOverlay::All())
    if (o->overlayShown()) overlays.push_back(o);
  std::stable_sort(overlays.begin(), overlays.end(),
                   [](ScreenOverlay* a, ScreenOverlay* b) { return a->overlayDepth() < b->overlayDepth(); });
  // Merges two sorted lists. With cameras at 0 and 10 and overlays at 5 and 10, the order is
  // camera 0, overlay 5, camera 10, overlay 10: on a tie the overlay goes on top.
  size_t next = 0;
  for (Camera* c : cameras) {
    while (next < overlays.size() && overlays[next]->overlayDepth() < c->depth) RenderOverlay(*overlays[next++]);
    RenderCamera(*c);
  }
  while (next < overlays.size()) RenderOverlay(*overlays[next++]);
  SDL_SetRenderTarget(sdl_, nullptr);
  TakeScreenshots();
  // An off-screen surface never swaps, so nothing else ends the GL driver's frame: without this its
  // queued work (and memory) grows frame after frame.
  SDL_RenderFlush(sdl_);
  if (glFlush_) {
    glFlush_();
    stats_.glFlushed = true;
  }
}

// The rounded viewport must reach all four edges; otherwise RenderFrame clears first, so no strip
// keeps old pixels.
bool Renderer::ClearsWholeScreen(const Camera& camera) const {
  if (!camera.clearColorBuffer || !camera.gameObject()) return false;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(sdl_, &w, &h);
  const SDL_Rect clip = ViewportPixels(camera.viewport, w, h);
  return clip.x <= 0 && clip.y <= 0 && clip.x + clip.w >= w && clip.y + clip.h >= h;
}

void Renderer::RenderCamera(Camera& camera) {
  if (!sdl_ || !camera.gameObject()) return;
  SDL_Texture* target = nullptr;
  int targetW = 0, targetH = 0;
  if (camera.targetTexture) {
    target = camera.targetTexture->Target(sdl_);
    if (!target) return;  // the render texture logged why
    targetW = camera.targetTexture->width();
    targetH = camera.targetTexture->height();
  } else {
    SDL_GetRendererOutputSize(sdl_, &targetW, &targetH);
  }
  SDL_SetRenderTarget(sdl_, target);

  Rect v = camera.viewport;
  // These edges stay unrounded and count from the bottom, for the DrawList; `clip` is the same
  // area in whole pixels from the top, for SDL.
  float x0 = std::clamp(v.x, 0.0f, 1.0f) * targetW, y0 = std::clamp(v.y, 0.0f, 1.0f) * targetH;
  float x1 = std::clamp(v.xMax(), 0.0f, 1.0f) * targetW, y1 = std::clamp(v.yMax(), 0.0f, 1.0f) * targetH;
  SDL_Rect clip = ViewportPixels(v, targetW, targetH);
  if (clip.w <= 0 || clip.h <= 0) return;
  SDL_RenderSetClipRect(sdl_, &clip);
  if (camera.clearColorBuffer) {
    Color32 c = Color32::From(camera.backgroundColor);
    // Without blending the fill replaces what is there, alpha included. A fill is used because
    // SDL_RenderClear ignores the clip rectangle and would wipe the areas of other cameras.
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRect(sdl_, &clip);
  }

  // Distance along the camera's view (+z in camera space): farther draws first.
  Transform* ct = camera.transform();
  // With the eye at z -10 looking along +z, an object at z 5 has distance 15 and one at z 0 has
  // 10, so the first is drawn earlier.
  Vec3 forward = ct->rotation() * Vec3{0, 0, 1};
  Vec3 eye = ct->position();
  // Holds plain pointers, so no renderable may be destroyed while the items are being drawn.
  std::vector<SortItem> items;
  const auto& all = Renderable::All();
  items.reserve(all.size());
  for (size_t i = 0; i < all.size(); ++i) {
    Renderable* r = all[i];
    if (!r->gameObject() || r->drawnByOverlay || !r->IsActiveAndEnabled() ||
        !camera.SeesLayer(r->gameObject()->layer()))
      continue;
    float distance = Vec3::Dot(r->transform()->position() - eye, forward);
    items.push_back({r, r->sortingLayerIndex(), r->sortingOrder, distance, i});
  }
  // `sequence` is unique, so no two items compare equal and the order stays the same from frame to
  // frame even though std::sort is not stable.
  std::sort(items.begin(), items.end(), [](const SortItem& a, const SortItem& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    if (a.distance != b.distance) return a.distance > b.distance;
    return a.sequence < b.sequence;
  });

  Rect pixelRect{x0, y0, x1 - x0, y1 - y0};
  {
    DrawList list(sdl_, camera, camera.ViewProjection(), pixelRect, targetH);
    // The box in force now, starting with none. The clip changes only when an item's box differs
    // from the one before it.
    std::optional<Rect> applied;
    for (const SortItem& it : items) {
      const std::optional<Rect>& clip = it.renderable->worldClip;
      if (clip != applied) {
        if (clip) {
          // The box is projected at z 0. Min and fabs keep the rectangle's size positive even if
          // the projection swaps the corners.
          Vec3 a = camera.WorldToScreenPoint({clip->x, clip->y, 0});
          Vec3 b = camera.WorldToScreenPoint({clip->xMax(), clip->yMax(), 0});
          Rect screen{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
          list.SetClipRect(&screen);
        } else {
          list.SetClipRect(nullptr);
        }
        applied = clip;
      }
      it.renderable->Draw(list);
    }
    // Flushed before the counts are read and before the clip and target change, so the last
    // triangles land in the right place.
    list.Flush();
    stats_.drawCalls += list.drawCalls();
    stats_.triangles += list.triangles();
  }
  ++stats_.cameras;
  SDL_RenderSetClipRect(sdl_, nullptr);
  // Handlers run while this camera's target is still bound and the clip is lifted.
  camera.OnPostRender.Invoke();
  SDL_SetRenderTarget(sdl_, nullptr);
}

// Overlays draw over the full output, without the viewport or background clear of a camera pass.
void Renderer::RenderOverlay(ScreenOverlay& overlay) {
  Camera* camera = overlay.overlayCamera();
  if (!sdl_ || !camera || !camera->gameObject()) return;
  SDL_SetRenderTarget(sdl_, nullptr);
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(sdl_, &w, &h);
  if (w <= 0 || h <= 0) return;
  {
    DrawList list(sdl_, *camera, camera->ViewProjection(), Rect{0, 0, static_cast<float>(w), static_cast<float>(h)}, h);
    list.SetClipRect(nullptr);
    overlay.DrawOverlay(list);
    list.Flush();
    stats_.drawCalls += list.drawCalls();
    stats_.triangles += list.triangles();
  }
  ++stats_.overlays;
  SDL_RenderSetClipRect(sdl_, nullptr);
}

void Renderer::RequestScreenshot(std::string path) {
  if (path.empty()) {
    Log::Error("renderer: screenshot without a path; ignored");
    return;
  }
  screenshots_.push_back(std::move(path));
}

// The outputs are written only on success. The previous render target is put back, so this can be
// called in the middle of a frame.
bool Renderer::ReadScreen(std::vector<Color32>& pixels, int& width, int& height) {
  if (!sdl_) {
    Log::Error("renderer: no display to read the screen from");
    return false;
  }
  SDL_Texture* previous = SDL_GetRenderTarget(sdl_);
  SDL_SetRenderTarget(sdl_, nullptr);
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(sdl_, &w, &h);
  std::vector<Color32> topFirst(static_cast<size_t>(w) * h);
  bool ok = SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_RGBA32, topFirst.data(),
                                 w * static_cast<int>(sizeof(Color32))) == 0;
  SDL_SetRenderTarget(sdl_, previous);
  if (!ok) {
    Log::Error(std::string("renderer: screen read-back failed: ") + SDL_GetError());
    return false;
  }
  // SDL's first row is the top one, so with h = 3 output row 0 is copied from row 2.
  pixels.resize(topFirst.size());
  for (int row = 0; row < h; ++row)
    std::copy_n(&topFirst[static_cast<size_t>(h - 1 - row) * w], w, &pixels[static_cast<size_t>(row) * w]);
  // The screen is opaque whatever alpha the clears left in the framebuffer.
  for (Color32& p : pixels) p.a = 255;
  width = w;
  height = h;
  return true;
}

void Renderer::TakeScreenshots() {
  if (screenshots_.empty()) return;
  // The queue is emptied before the read-back, so a failed read drops these requests instead of
  // retrying each frame. One read serves all the paths.
  std::vector<std::string> paths = std::move(screenshots_);
  screenshots_.clear();
  std::vector<Color32> pixels;
  int w = 0, h = 0;
  if (!ReadScreen(pixels, w, h)) return;
  for (const std::string& p : paths)
    if (Png::WriteFile(p, pixels.data(), w, h)) Log::Info("renderer: screenshot " + p);
}

}  // namespace engine

/*
 * Turns world-space triangles into SDL geometry calls. The public methods resolve their texture to
 * an SDL one, then Add projects the vertices to target pixels and appends them to the current
 * batch. A batch has a single texture and blend mode, so a change of either sends it first, which
 * keeps the drawing order. Changing the clip or destroying the list sends it too, so the SDL
 * renderer must outlive the list.
 */
#include "engine/render/DrawList.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {
SDL_BlendMode ToSdl(BlendMode b) {
  switch (b) {
    case BlendMode::Alpha: return SDL_BLENDMODE_BLEND;
    case BlendMode::Additive: return SDL_BLENDMODE_ADD;
    case BlendMode::Multiply: return SDL_BLENDMODE_MOD;
    case BlendMode::Opaque: return SDL_BLENDMODE_NONE;
  }
  return SDL_BLENDMODE_BLEND;
}
}  // namespace

DrawList::DrawList(SDL_Renderer* renderer, const Camera& camera, const Mat4& viewProjection, Rect pixelRect,
                   int targetHeight)
    : renderer_(renderer),
      camera_(camera),
      viewProjection_(viewProjection),
      pixelRect_(pixelRect),
      targetHeight_(targetHeight) {}

DrawList::~DrawList() { Flush(); }

void DrawList::AddTriangles(Texture* texture, const RenderVertex* vertices, int vertexCount, const int* indices,
                            int indexCount, BlendMode blend) {
  SDL_Texture* t = nullptr;
  // A null texture skips the upload and leaves t null, which SDL draws as plain vertex colours.
  if (texture) {
    // Only what reaches the screen may wait a frame; a render texture must get every draw.
    if (!camera_.targetTexture && !texture->TakeFirstUploadBudget()) return;
    t = texture->Upload(renderer_);
    if (!t) return;
  }
  Add(t, false, vertices, vertexCount, indices, indexCount, blend);
}

void DrawList::AddTriangles(RenderTexture* texture, const RenderVertex* vertices, int vertexCount, const int* indices,
                            int indexCount, BlendMode blend) {
  SDL_Texture* t = texture ? texture->Target(renderer_) : nullptr;
  if (texture && !t) return;
  // A texture can't be sampled while it is the target being drawn to, so the draw is dropped
  // before it reaches the batch.
  if (t && t == SDL_GetRenderTarget(renderer_)) {
    Log::Warning("draw: a render texture cannot be drawn into itself; skipped");
    return;
  }
  // A render target's rows are stored top first.
  Add(t, true, vertices, vertexCount, indices, indexCount, blend);
}

void DrawList::AddQuad(Texture* texture, const RenderVertex corners[4], BlendMode blend) {
  // Two triangles that share the diagonal from corner 0 to corner 2.
  static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
  AddTriangles(texture, corners, 4, kQuad, 6, blend);
}

void DrawList::Add(SDL_Texture* texture, bool flipV, const RenderVertex* vertices, int vertexCount, const int* indices,
                   int indexCount, BlendMode blend) {
  if (!vertices || vertexCount <= 0 || !indices || indexCount <= 0) return;
  // This must come before the two assignments below, because Flush draws the waiting triangles
  // with the stored texture and blend mode.
  if (texture != batchTexture_ || blend != batchBlend_) Flush();
  batchTexture_ = texture;
  batchBlend_ = blend;
  // Callers number vertices from 0, so their indices are shifted by what the batch already holds:
  // after one quad the base is 4, and a second quad's 0, 2, 3 become 4, 6, 7.
  int base = static_cast<int>(vertices_.size());
  const Mat4& m = viewProjection_;
  for (int i = 0; i < vertexCount; ++i) {
    const RenderVertex& v = vertices[i];
    // Orthographic: w stays 1, so clip space is normalised device space.
    float cx = m.m[0] * v.position.x + m.m[4] * v.position.y + m.m[8] * v.position.z + m.m[12];
    float cy = m.m[1] * v.position.x + m.m[5] * v.position.y + m.m[9] * v.position.z + m.m[13];
    // Maps -1..1 onto the viewport: with x 0 and width 540, a cx of 0 lands on pixel 270.
    float px = pixelRect_.x + (cx + 1) * 0.5f * pixelRect_.width;
    float py = pixelRect_.y + (cy + 1) * 0.5f * pixelRect_.height;
    SDL_Vertex out;
    // SDL counts rows from the top, so on a target 960 high a py of 960 becomes row 0.
    out.position = {px, static_cast<float>(targetHeight_) - py};
    out.color = {v.color.r, v.color.g, v.color.b, v.color.a};
    out.tex_coord = {v.uv.x, flipV ? 1.0f - v.uv.y : v.uv.y};
    vertices_.push_back(out);
  }
  int dropped = 0;
  // One or two indices left over after the last full triple are ignored.
  for (int i = 0; i + 2 < indexCount; i += 3) {
    int a = indices[i], b = indices[i + 1], c = indices[i + 2];
    // Checked against this call's own count before the base is added; otherwise a bad index could
    // land on a vertex from another call in the batch.
    if (a < 0 || b < 0 || c < 0 || a >= vertexCount || b >= vertexCount || c >= vertexCount) {
      ++dropped;
      continue;
    }
    indices_.push_back(base + a);
    indices_.push_back(base + b);
    indices_.push_back(base + c);
  }
  if (dropped) Log::Warning("draw: " + std::to_string(dropped) + " triangles point past their vertices; skipped");
}

void DrawList::SetClipRect(const Rect* screen) {
  // SDL applies the clip in force when geometry is submitted, so waiting triangles must go out
  // under the old one.
  Flush();
  Rect r = pixelRect_;
  if (screen) {
    // Intersects the request with the viewport. Rectangles that don't meet would give a negative
    // size, so it is held at zero.
    float x0 = std::max(r.x, screen->x), y0 = std::max(r.y, screen->y);
    float x1 = std::min(r.xMax(), screen->xMax()), y1 = std::min(r.yMax(), screen->yMax());
    r = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  }
  // Edges are rounded rather than sizes, so neighbouring rectangles meet without a gap: 10.4 to
  // 20.6 becomes 10 to 21, a width of 11.
  int left = static_cast<int>(std::lround(r.x)), right = static_cast<int>(std::lround(r.xMax()));
  int bottom = static_cast<int>(std::lround(r.y)), top = static_cast<int>(std::lround(r.yMax()));
  // SDL takes an empty rectangle as no clip at all; one pixel off the target shows nothing instead.
  SDL_Rect clip = right > left && top > bottom ? SDL_Rect{left, targetHeight_ - top, right - left, top - bottom}
                                               : SDL_Rect{-2, -2, 1, 1};
  // A null request still sets a clip, the whole viewport, so drawing can't spill outside the
  // camera's area.
  SDL_RenderSetClipRect(renderer_, &clip);
}

void DrawList::Flush() {
  // Vertices can be waiting without indices when every triangle was dropped; they are discarded so
  // the next batch starts at base 0.
  if (indices_.empty()) {
    vertices_.clear();
    return;
  }
  // SDL takes the blend mode from the texture for textured geometry and from the renderer's draw
  // state otherwise.
  if (batchTexture_) SDL_SetTextureBlendMode(batchTexture_, ToSdl(batchBlend_));
  else SDL_SetRenderDrawBlendMode(renderer_, ToSdl(batchBlend_));
  if (SDL_RenderGeometry(renderer_, batchTexture_, vertices_.data(), static_cast<int>(vertices_.size()),
                         indices_.data(), static_cast<int>(indices_.size())) != 0)
    Log::Error(std::string("draw: geometry failed: ") + SDL_GetError());
  ++drawCalls_;
  triangles_ += static_cast<int>(indices_.size()) / 3;
  vertices_.clear();
  indices_.clear();
}

}  // namespace engine

// What a renderable hands the renderer: textured, per-vertex-coloured triangles in world space.
// The list projects them through the camera being drawn and batches runs that share a texture
// and blend mode into one GPU call.
#pragma once
#include <vector>

#include "engine/core/Color32.h"
#include "engine/core/Mat4.h"
#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace engine {

class Camera;
class Texture;
class RenderTexture;

struct RenderVertex {
  Vec3 position;  // world space
  Color32 color{255, 255, 255, 255};
  Vec2 uv;  // (0, 0) is the texture's lower-left corner
};

enum class BlendMode { Alpha, Additive, Multiply, Opaque };

class DrawList {
 public:
  // `pixelRect`: the camera's viewport in target pixels (origin bottom-left); `targetHeight`: the
  // target's height, as SDL counts rows from the top.
  DrawList(SDL_Renderer* renderer, const Camera& camera, const Mat4& viewProjection, Rect pixelRect, int targetHeight);
  ~DrawList();
  DrawList(const DrawList&) = delete;
  DrawList& operator=(const DrawList&) = delete;

  const Camera& camera() const { return camera_; }

  // Triangles as index triples into `vertices`; a null texture draws vertex colours alone.
  void AddTriangles(Texture* texture, const RenderVertex* vertices, int vertexCount, const int* indices, int indexCount,
                    BlendMode blend = BlendMode::Alpha);
  void AddTriangles(RenderTexture* texture, const RenderVertex* vertices, int vertexCount, const int* indices,
                    int indexCount, BlendMode blend = BlendMode::Alpha);
  // Four corners in order lower-left, lower-right, upper-right, upper-left.
  void AddQuad(Texture* texture, const RenderVertex corners[4], BlendMode blend = BlendMode::Alpha);

  // Limits what follows to `screen` (pixels, origin bottom-left) within the list's viewport; null
  // lifts the limit back to the viewport. Sends what is batched first.
  void SetClipRect(const Rect* screen);

  // Sends what is batched; the renderer calls it when the camera is done.
  void Flush();

  int drawCalls() const { return drawCalls_; }
  int triangles() const { return triangles_; }

 private:
  void Add(SDL_Texture* texture, bool flipV, const RenderVertex* vertices, int vertexCount, const int* indices,
           int indexCount, BlendMode blend);

  SDL_Renderer* renderer_;
  const Camera& camera_;
  Mat4 viewProjection_;
  Rect pixelRect_;
  int targetHeight_;
  SDL_Texture* batchTexture_ = nullptr;
  BlendMode batchBlend_ = BlendMode::Alpha;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  int drawCalls_ = 0;
  int triangles_ = 0;
};

}  // namespace engine

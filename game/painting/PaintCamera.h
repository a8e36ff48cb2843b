// The painting camera's own camera: an orthographic view fitted to one painting quad that renders
// the brush sprite into the quad's render texture on the CPU. Its frame render runs every frame
// while its object is active; stamps render it on demand. Command buffers and OnPostRender run
// after every render.
#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Vec2.h"
#include "engine/paint/QuadFit.h"
#include "game/painting/BrushStamper.h"
#include "game/painting/PaintingRenderTexture.h"

namespace engine {
class SpriteRenderer;
}

namespace GameMechanicsStorage::NewShapeColoring {

enum class CameraClearFlags { SolidColor, Nothing };

class PaintCamera : public engine::Component {
 public:
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  engine::Color backgroundColor = engine::Color::Clear();
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  PaintingRenderTexture* targetTexture = nullptr;
  // The one renderer this camera sees: the brush sprite. Drawn while it is enabled and active.
  engine::SpriteRenderer* drawnSprite = nullptr;

  // Orthographic from -width/2 to width/2 and -height/2 to height/2 around the camera; a negative
  // side mirrors the view.
  void SetOrthographicProjection(float width, float height);
  engine::Vec2 projectionSize() const { return projection_; }
  // Where the view puts world points on the target.
  engine::QuadFit Fit() const;

  void Render();
  void LateUpdate() override { Render(); }

  using CommandBuffer = std::function<void()>;
  void AddCommandBuffer(std::string name, CommandBuffer buffer);
  void RemoveAllCommandBuffers() { commandBuffers_.clear(); }
  size_t commandBufferCount() const { return commandBuffers_.size(); }

  engine::Event<> OnPostRender;
  int renderCount() const { return renders_; }

 private:
  engine::Vec2 projection_{1, 1};
  std::vector<std::pair<std::string, CommandBuffer>> commandBuffers_;
  BrushStamper stamper_;
  int renders_ = 0;
};

}  // namespace GameMechanicsStorage::NewShapeColoring

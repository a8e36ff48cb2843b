// The plane that shows a shape's colour: a unit quad (its scale gives its size) whose material
// reveals "_Color" inside the "_Shape" mask wherever the "_ColoredZone" painting is dark, read
// from the part of the painting that "_Offset" and "_VisibleZone" name. Our renderer has no
// shaders, so the plane reads that part of the painting back after each painting render and
// composites it on the CPU when it changed.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Color32.h"
#include "engine/core/IntRect.h"
#include "engine/core/Vec2.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderable.h"
#include "engine/render/Texture.h"

namespace engine {
class Camera;
}

namespace GameMechanicsStorage::ShapeColoring {

struct ShapeFigureMaterial {
  std::map<std::string, engine::Vec2> vectors;
  std::map<std::string, engine::Color> colors;
  std::map<std::string, std::shared_ptr<engine::Texture>> textures;
  std::map<std::string, engine::RenderTexture*> renderTextures;

  void SetVector(const std::string& name, engine::Vec2 v) { vectors[name] = v; }
  void SetColor(const std::string& name, engine::Color c) { colors[name] = c; }
  void SetTexture(const std::string& name, std::shared_ptr<engine::Texture> t) { textures[name] = std::move(t); }
  void SetTexture(const std::string& name, engine::RenderTexture* t) { renderTextures[name] = t; }
  engine::Vec2 GetVector(const std::string& name) const;
  engine::Color GetColor(const std::string& name) const;
};

class ShapeFigurePlane : public engine::Renderable {
 public:
  ShapeFigureMaterial material;

  // Reads the painting after every render of `camera` (the painting camera).
  void Follow(engine::Camera* camera);
  // What the plane shows, from `painted` (the shape's part of the painting, bottom row first) and
  // the material's mask and colour; public so the look can be checked without a GPU.
  void Composite(const std::vector<engine::Color32>& painted, int width, int height);
  const std::shared_ptr<engine::Texture>& shownTexture() const { return shown_; }

  void OnDestroy() override;
  void Draw(engine::DrawList& list) override;
  engine::Bounds bounds() const override;

 private:
  void ReadPainting();

  engine::Camera* camera_ = nullptr;
  uint64_t handle_ = 0;
  std::vector<engine::Color32> painted_;
  int paintedW_ = 0, paintedH_ = 0;
  engine::Color lastColor_{};
  std::shared_ptr<engine::Texture> shown_;
};

}  // namespace GameMechanicsStorage::ShapeColoring

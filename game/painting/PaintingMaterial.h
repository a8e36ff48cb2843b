// The painting quad's material: named textures, colours and floats, and shader keywords, read by
// the quad's CPU shader (PaintingQuad) when it draws.
#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/core/Color.h"
#include "engine/paint/PixelBuffer.h"

namespace GameMechanicsStorage::NewShapeColoring {

// Nothing here signals a change: PaintingQuad reads the values again at each Refresh and compares
// them with the last ones. It compares textures by pointer, so pixels edited in place also need
// its MarkTextureDirty.
class PaintingMaterial {
 public:
  static constexpr const char* kMainTexturePropertyName = "_MainTex";

  std::shared_ptr<engine::PixelBuffer> GetTexture(const std::string& name) const;
  void SetTexture(const std::string& name, std::shared_ptr<engine::PixelBuffer> texture);
  std::shared_ptr<engine::PixelBuffer> mainTexture() const { return GetTexture(kMainTexturePropertyName); }
  void SetMainTexture(std::shared_ptr<engine::PixelBuffer> texture) {
    SetTexture(kMainTexturePropertyName, std::move(texture));
  }

  // An unset float reads `fallback`, an unset colour white.
  float GetFloat(const std::string& name, float fallback = 0) const;
  void SetFloat(const std::string& name, float value) { floats_[name] = value; }
  bool HasFloat(const std::string& name) const { return floats_.count(name) > 0; }
  engine::Color GetColor(const std::string& name) const;
  void SetColor(const std::string& name, engine::Color value) { colors_[name] = value; }
  // Tells an unset colour from one set to white, which GetColor cannot. PaintingQuad needs this
  // for its fill: unset becomes 0, 0, 0, 0, not white.
  bool HasColor(const std::string& name) const { return colors_.count(name) > 0; }

  // Enabling a keyword leaves the others on. PaintingQuad::mode takes the first enabled one in its
  // own table order, so switching modes means disabling the old keyword as well.
  void EnableKeyword(const std::string& keyword) { keywords_.insert(keyword); }
  void DisableKeyword(const std::string& keyword) { keywords_.erase(keyword); }
  bool IsKeywordEnabled(const std::string& keyword) const { return keywords_.count(keyword) > 0; }
  const std::set<std::string>& enabledKeywords() const { return keywords_; }

 private:
  // Shared ownership keeps a buffer alive at least until its name is set again.
  std::map<std::string, std::shared_ptr<engine::PixelBuffer>> textures_;
  std::map<std::string, float> floats_;
  std::map<std::string, engine::Color> colors_;
  std::set<std::string> keywords_;
};

}  // namespace GameMechanicsStorage::NewShapeColoring

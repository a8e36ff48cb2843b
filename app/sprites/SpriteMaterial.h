// The material a sprite renderer draws with: a shader name and its float properties. Our
// renderer has no shaders, so a shader that changes the picture is applied to a copy of the
// sprite's texture, worked out once for each property value and shown in place of the sprite.
#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

namespace Common {

class SpriteMaterial : public engine::Component {
 public:
  static constexpr const char* kGrayscaleShader = "Custom/Sprite/Grayscale";
  static constexpr const char* kGrayscaleFactor = "_GrayscaleFactor";
  // Property values are told apart to this step: finer changes cannot show in 8-bit pixels.
  static constexpr float kValueStep = 1.0f / 255.0f;

  std::string shader;

  bool HasFloat(const std::string& name) const { return _floats.count(name) > 0; }
  float GetFloat(const std::string& name) const;
  void SetFloat(const std::string& name, float value);

 private:
  void ApplyGrayscale(float factor);

  std::map<std::string, float> _floats;
  std::shared_ptr<engine::Sprite> _source;  // the sprite as drawn without the shader
  std::shared_ptr<engine::Sprite> _shown;   // the copy made for the current value
  int _shownStep = 0;
};

}  // namespace Common

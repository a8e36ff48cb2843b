// The frame-time metre: a smoothed frame time in ms and the frames per second it gives.
#pragma once
#include <string>

#include "engine/core/Component.h"

namespace engine {
class TextLabel;
}

namespace Common::Debug {

class FpsMetre : public engine::Component {
 public:
  static constexpr float kSmoothing = 0.1f;

  void SetLabel(engine::TextLabel* label) { _label = label; }
  bool Enabled() const;
  float DeltaTime() const { return _deltaTime; }
  // One frame of `unscaledDelta` seconds: smooth and write the label.
  void Step(float unscaledDelta);
  static std::string Format(float deltaTime);
  void Update() override;

 private:
  engine::TextLabel* _label = nullptr;
  float _deltaTime = 0;
};

}  // namespace Common::Debug

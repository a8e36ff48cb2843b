/*
 * Feeds the world clock's unscaled frame time into a running average on each update and writes the
 * average to the label.
 */
#include "debug/modules/FpsMetre.h"

#include <cstdio>

#include "engine/core/CurrentWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/text/TextLabel.h"

namespace Common::Debug {

bool FpsMetre::Enabled() const { return gameObject()->activeSelf(); }

void FpsMetre::Step(float unscaledDelta) {
  // Closes a tenth of the gap each frame: from 0, a 0.020 s frame gives 0.002 s, so the shown time
  // climbs over the first frames.
  _deltaTime += (unscaledDelta - _deltaTime) * kSmoothing;
  if (_label) _label->SetText(Format(_deltaTime));
}

std::string FpsMetre::Format(float deltaTime) {
  char text[64];
  // No frame measured yet reads 0 fps rather than infinity.
  const double fps = deltaTime > 0 ? 1.0 / deltaTime : 0.0;
  std::snprintf(text, sizeof text, "%.1f ms (%.0f fps)", static_cast<double>(deltaTime) * 1000.0, fps);
  return text;
}

void FpsMetre::Update() { Step(engine::CurrentWorld::clock().unscaledDeltaTime()); }

}  // namespace Common::Debug

#include "engine/render/Screen.h"

#include <algorithm>

#include "engine/core/RunContext.h"

namespace engine {
namespace {
// The run's screen; a phone-sized portrait one until the display says otherwise.
struct ScreenState {
  int width = 1080, height = 1920;
  float dpi = 320;
};
ScreenState& S() { return RunContext::Current().get<ScreenState>(); }
}  // namespace

int Screen::width() { return S().width; }
int Screen::height() { return S().height; }
float Screen::dpi() { return S().dpi; }
void Screen::SetSize(int w, int h) {
  S().width = std::max(1, w);
  S().height = std::max(1, h);
}
void Screen::SetDpi(float d) { S().dpi = d; }

}  // namespace engine

// Size of the screen (window or headless framebuffer) in pixels, and its density.
#pragma once

namespace engine {

struct Screen {
  static int width();
  static int height();
  static float dpi();
  static void SetSize(int width, int height);
  static void SetDpi(float dpi);
};

}  // namespace engine

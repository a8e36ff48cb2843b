#include "content/crosspromo/views/CrosspromoFitToCanvas.h"
#include "content/crosspromo/views/CrosspromoSafeArea.h"

#include <gtest/gtest.h>

#include "app/device/DeviceInfo.h"
#include "app/device/DeviceScreen.h"
#include "engine/canvas/CanvasRect.h"
#include "tests/content/crosspromo/CrosspromoViewsFixture.h"

namespace ZLK::Crosspromo::AdsView::testing {
namespace {

// Insets come out in canvas units, in the order left, bottom, right, top; the safe area's y counts
// from the top of the screen.
TEST(CrosspromoSafeAreaInsets, PixelsOfTheNotchAndHomeBarBecomeCanvasInsets) {
  struct Case {
    const char* name;
    engine::Rect safe;
    float w, h, canvasHeight;
    engine::Rect insets;
  } cases[] = {
      {"tall phone, notch 110 and home bar 60", {0, 110, 1080, 2170}, 1080, 2340, 2340, {0, 60, 0, 110}},
      {"the canvas at half the pixels", {0, 110, 1080, 2170}, 1080, 2340, 1170, {0, 30, 0, 55}},
      {"landscape, notch on the left", {90, 0, 1830, 1080}, 1920, 1080, 1080, {90, 0, 0, 0}},
      {"no safe area known", {0, 0, 0, 0}, 1080, 2340, 2340, {0, 0, 0, 0}},
      {"a safe area past the screen", {-10, -5, 1200, 2400}, 1080, 2340, 2340, {0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Rect in = CrosspromoSafeArea::Insets(c.safe, c.w, c.h, c.canvasHeight);
    EXPECT_FLOAT_EQ(in.x, c.insets.x);
    EXPECT_FLOAT_EQ(in.y, c.insets.y);
    EXPECT_FLOAT_EQ(in.width, c.insets.width);
    EXPECT_FLOAT_EQ(in.height, c.insets.height);
  }
}

// The gate's panel (1080 x 1420 with its close button) keeps its size where it fits and shrinks
// uniformly where it does not.
TEST(CrosspromoFitToCanvasScale, APanelShrinksOnlyWhereTheCanvasIsTooSmall) {
  struct Case {
    const char* name;
    engine::Vec2 canvas;
    float scale;
  } cases[] = {
      {"portrait canvas, room to spare", {1152, 2496}, 1},
      {"landscape canvas, too short", {2048, 1152}, 1152 * 0.94f / 1420},
      {"narrow portrait canvas, too thin", {1000, 2400}, 1000 * 0.94f / 1080},
      {"no canvas laid out yet", {0, 0}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FLOAT_EQ(CrosspromoFitToCanvas::ScaleFor({1080, 1420}, c.canvas, 0.94f), c.scale);
  }
}

// On the canvas the close buttons of the full-screen views keep clear of the notch.
TEST_F(CrosspromoViewsFixture, TheInterstitialsCloseButtonStandsBelowTheNotch) {
  engine::Screen::SetSize(1080, 2340);
  Common::DeviceScreen::SetSafeArea(engine::Rect{0, 60, 1080, 2170});
  Common::DeviceInfo device;
  device.Tick();
  Step();
  auto* view = controller_->_interstitialGroupView->interstitialImageView;
  view->gameObject()->SetActive(true);
  Step();
  Step();
  auto* close = view->_closeButton->gameObject()->GetComponent<engine::CanvasRect>();
  auto* root = controller_->_canvasRect;
  ASSERT_NE(close, nullptr);
  const float unitsPerPixel = root->rect().height / 2340.0f;
  EXPECT_LE(close->rect().yMax(), root->rect().yMax() - 110 * unitsPerPixel + 0.5f);
  EXPECT_GT(close->rect().yMax(), root->rect().yMax() - 200 * unitsPerPixel);
  // The device info keeps its safe area for the process: leave it covering the fixture's screen.
  engine::Screen::SetSize(1024, 576);
  Common::DeviceScreen::SetSafeArea(std::nullopt);
  device.Tick();
}

}  // namespace
}  // namespace ZLK::Crosspromo::AdsView::testing

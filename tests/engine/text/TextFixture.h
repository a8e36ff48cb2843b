// The headless render fixture (200x300 screen, 100 pixels a unit) with helpers to place labels
// and to find where on the screen a colour shows.
#pragma once
#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/RenderFixture.h"
#include "engine/text/Font.h"
#include "engine/text/TextLabel.h"

namespace engine::testing {

// Columns [first, last] of the screen where some pixel is near `color`; first > last when none.
struct Span {
  int first = 1 << 30, last = -1;
  bool empty() const { return first > last; }
  int width() const { return empty() ? 0 : last - first + 1; }
};

class TextFixture : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    camera_ = MakeCamera();
  }

  TextLabel* MakeLabel(const std::string& text, Vec3 position = {0, 0, 0}, float size = 0.3f) {
    GameObject* go = world_->CreateGameObject("label");
    go->transform()->SetPosition(position);
    auto* label = go->AddComponent<TextLabel>();
    label->SetFontSize(size);
    label->SetAlignment(TextAlignment::Center);  // centred on the object, so it stays on screen
    label->SetText(text);
    return label;
  }

  // Where pixels close to `color` (by `tolerance` on each channel) show, over rows [y0, y1).
  Span ColumnsOf(Color32 color, int y0 = 0, int y1 = kScreenH, int tolerance = 40) {
    Span s;
    for (int y = y0; y < y1; ++y)
      for (int x = 0; x < kScreenW; ++x)
        if (Near(ScreenAt(x, y), color, tolerance)) {
          s.first = std::min(s.first, x);
          s.last = std::max(s.last, x);
        }
    return s;
  }
  Span RowsOf(Color32 color, int tolerance = 40) {
    Span s;
    for (int y = 0; y < kScreenH; ++y)
      for (int x = 0; x < kScreenW; ++x)
        if (Near(ScreenAt(x, y), color, tolerance)) {
          s.first = std::min(s.first, y);
          s.last = std::max(s.last, y);
        }
    return s;
  }

  Camera* camera_ = nullptr;
};

}  // namespace engine::testing

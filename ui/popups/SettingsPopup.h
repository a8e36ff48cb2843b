// The settings page: a full-screen popup whose two backgrounds stretch between its two masks.
#pragma once
#include "ui/popups/PopupScreenFullscreen.h"

class SettingsPopup : public PopupScreenFullscreen {
 public:
  // How much taller than the distance between the masks each background is drawn.
  static constexpr float kAuthorsBGExtraHeight = 0.37f;
  static constexpr float kAuthorsBGDottedExtraHeight = 0.02f;

  engine::SpriteRenderer* _authorsBG = nullptr;
  engine::SpriteRenderer* _authorsBGDotted = nullptr;
  engine::Transform* _topMask = nullptr;
  engine::Transform* _bottomMask = nullptr;

  void Start() override;

  // A renderer's drawn height in world units; our renderers are sized through their scale.
  static float DrawnHeight(const engine::SpriteRenderer* renderer);
  static void SetDrawnHeight(engine::SpriteRenderer* renderer, float height);
};

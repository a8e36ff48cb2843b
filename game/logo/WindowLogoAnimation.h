// The maker's logo, shown in every run: a moment after it shows, its animator gets "showLogo" and
// the circle's sprite animation plays "Circle"; after the logo's delay the window ends (the next
// one shows at once) and the logo goes.
#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Coroutine.h"
#include "game/logo/AbstractLogoWindow.h"

namespace Logo::DefaultScreens {

class WindowLogoAnimation : public AbstractLogoWindow {
 public:
  static constexpr const char* kShowLogoTrigger = "showLogo";
  // The sprite animation's trigger, state and clip share the name.
  static constexpr const char* kCircleClip = "Circle";
  static constexpr float kStartDelay = 0.1f;
  static constexpr float kDefaultLogoDelay = 2.0f;

  engine::Animator* _mainAnimation = nullptr;
  engine::Animator* _spriteAnimation = nullptr;  // optional
  float _logoDelay = kDefaultLogoDelay;

  bool NeedToShow() const override { return true; }
  void Show() override;
  void Hide() override {}

 private:
  engine::Coroutine Sequence();
};

}  // namespace Logo::DefaultScreens

// A window popup: its window rises from below the screen into place and drops back when hidden.
#pragma once
#include "engine/core/Vec3.h"
#include "engine/tween/Ease.h"
#include "ui/popups/AbstractPopupScreen.h"

class SoundManager;

class PopupScreenWindow : public AbstractPopupScreen {
 public:
  static constexpr engine::Vec3 kDefaultShowedPos{0, 0, 0};
  // With the shown position at zero, the window travels 20.48 units up on show and as far down on
  // hide.
  static constexpr engine::Vec3 kDefaultHiddenPos{0, -20.48f, 0};
  // OutBack overshoots, so the window rises a little above its place and settles back; InBack
  // first lifts it slightly before the drop.
  static constexpr engine::tween::Ease kDefaultShowEase = engine::tween::Ease::OutBack;
  static constexpr engine::tween::Ease kDefaultHideEase = engine::tween::Ease::InBack;
  static constexpr float kDefaultShowTime = 0.2f;
  static constexpr float kDefaultHideTime = 0.2f;
  static constexpr const char* kShowSound = "ui_popupShow";
  static constexpr const char* kHideSound = "ui_popupHide";

  engine::Transform* _window = nullptr;
  engine::Vec3 _showedPos = kDefaultShowedPos;
  engine::tween::Ease _showEase = kDefaultShowEase;
  float _showTime = kDefaultShowTime;
  engine::Vec3 _hiddenPos = kDefaultHiddenPos;
  engine::tween::Ease _hideEase = kDefaultHideEase;
  float _hideTime = kDefaultHideTime;
  // Both sounds are off unless a template turns them on, and even then they play only if Inject
  // found a sound manager.
  bool _isShowSound = false;
  bool _isHideSound = false;

  void Inject(engine::di::Container& c) override;
  void Awake() override;
  void KillAnimations() override;

 protected:
  void OnShow(Action callback) override;
  void OnHide(Action callback) override;

  // May be null; OnShow and OnHide check it before playing.
  SoundManager* _soundManager = nullptr;
};

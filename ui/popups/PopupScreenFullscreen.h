// A full-page popup: its background fades in, then its elements grow and its sprites and labels
// fade in; hiding runs the same two phases backwards.
#pragma once
#include <map>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/TextLabel.h"
#include "engine/tween/Tween.h"
#include "ui/popups/AbstractPopupScreen.h"
#include "ui/sprites/UniversalSprite.h"

class PopupScreenFullscreen : public AbstractPopupScreen {
 public:
  static constexpr float kDefaultShowTime = 0.4f;
  static constexpr float kDefaultHideTime = 0.2f;

  float showTime = kDefaultShowTime;
  float hideTime = kDefaultHideTime;
  std::vector<UniversalSprite*> _mainBG;
  std::vector<engine::Transform*> _elems;
  std::vector<engine::SpriteRenderer*> _sprites;
  std::vector<engine::TextLabel*> _labels;

  void Awake() override;
  void KillAnimations() override;

 protected:
  void OnShow(Action callback) override;
  void OnHide(Action callback) override;
  virtual engine::Coroutine OnShowCoroutine(Action callback);
  virtual engine::Coroutine OnHideCoroutine(Action callback);

  // Each faded object's alpha as the template stores it.
  std::map<const void*, float> _alphaValues;

 private:
  void FadeParts(bool in, float time);
  void Keep(engine::tween::Tween t);

  std::vector<engine::tween::Tween> _running;
};

// Base of every button: the click sound, then the button's own job.
#pragma once
#include "engine/di/Container.h"
#include "ui/buttons/AbstractToucheObject.h"

class SoundManager;

class AbstractButton : public AbstractToucheObject {
 public:
  static constexpr const char* kClickSound = "ui_click";

  bool _touchSound = true;

  void Inject(engine::di::Container& c) override;
  void Presed() override { ButtonPressed(); }
  void Action() override;
  void Released() override {}
  virtual void ButtonPressed() {}
  virtual void ButtonAction() {}
  // The job without sound or availability test.
  void SimulateClick() { ButtonAction(); }

 protected:
  SoundManager* _soundManager = nullptr;
  virtual void PlayTouchSound();
};

// The hub's background: a tap that misses every item is answered with a try-again voice.
#pragma once
#include "ui/buttons/AbstractButton.h"

class RightWrongVoices;

class ColoringHubMissButton : public AbstractButton {
 public:
  void Inject(engine::di::Container& c) override;
  void ButtonAction() override;

 private:
  RightWrongVoices* _rightWrongVoices = nullptr;
};

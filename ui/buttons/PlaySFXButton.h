// A button that plays one sound effect.
#pragma once
#include <string>

#include "ui/buttons/AbstractButton.h"

namespace Common::Sounds {

class PlaySFXButton : public AbstractButton {
 public:
  std::string _sfx;

  void ButtonAction() override;
};

}  // namespace Common::Sounds

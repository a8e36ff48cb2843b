// A window's accept button: ends its window.
#pragma once
#include "game/logo/AbstractLogoWindow.h"
#include "ui/buttons/AbstractButton.h"

namespace Logo {

class ButtonAccept : public AbstractButton {
 public:
  AbstractLogoWindow* _logoWindow = nullptr;

  void ButtonAction() override;
};

}  // namespace Logo

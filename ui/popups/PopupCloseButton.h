// A button that closes the top popup.
#pragma once
#include "ui/buttons/AbstractButton.h"

class PopupManager;

class PopupCloseButton : public AbstractButton {
 public:
  void Inject(engine::di::Container& c) override;
  void ButtonAction() override;

 protected:
  PopupManager* _popupManager = nullptr;
};

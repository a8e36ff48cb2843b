// A button that opens one popup.
#pragma once
#include "ui/buttons/AbstractButton.h"
#include "ui/popups/PopupId.h"

class PopupManager;

class PopupOpenButton : public AbstractButton {
 public:
  PopupId _popupId = PopupId::Settings;

  void Inject(engine::di::Container& c) override;
  void ButtonAction() override;

 protected:
  // Filled by Inject and may be null; ButtonAction checks it, so without a manager a press opens
  // nothing.
  PopupManager* _popupManager = nullptr;
};

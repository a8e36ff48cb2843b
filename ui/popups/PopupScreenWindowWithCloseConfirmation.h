// A window that is asked before it lets itself be closed; a subclass asks and then answers with
// exactly one of the two callbacks. This base asks nothing and never answers.
#pragma once
#include "ui/popups/PopupScreenWindow.h"

class PopupScreenWindowWithCloseConfirmation : public PopupScreenWindow {
 public:
  virtual void AskToClosePopup(Action onSuccess, Action onFailed) {}
};

// Asks the gate's question in the popup manager's gate popup.
#pragma once
#include "app/parental/IParentalControl.h"
#include "engine/core/Component.h"
#include "engine/di/Container.h"

class PopupManager;

namespace ParentalControl {

class PopupParentalControl : public IParentalControlShowMode {
 public:
  using Interfaces = engine::di::Types<IParentalControlShowMode>;

  explicit PopupParentalControl(engine::di::Container& c);
  explicit PopupParentalControl(PopupManager* popupManager) : _popupManager(popupManager) {}

  // Opens the gate popup; a gate popup already on top is asking the same question, so none opens.
  void Show() override;

 private:
  engine::Ref<PopupManager> _popupManager;
};

}  // namespace ParentalControl

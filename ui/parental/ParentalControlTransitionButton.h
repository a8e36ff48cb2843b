// The numeric gate's go-on button: locked until the asked digits were tapped in order, then it
// runs the waiting action and closes the gate popup.
#pragma once
#include <vector>

#include "app/parental/NumericParentalControl.h"
#include "app/sound/EventSubscription.h"
#include "engine/core/GameObject.h"
#include "ui/buttons/AbstractButton.h"

class PopupManager;

namespace ParentalControl {

class ParentalControlTransitionButton : public AbstractButton {
 public:
  std::vector<engine::GameObject*> _unlockedObjects;
  std::vector<engine::GameObject*> _lockedObjects;

  void Inject(engine::di::Container& c) override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void ButtonAction() override;
  bool IsLocked() const { return _locked; }

  // Set by the container; tests and builders without one may set them directly.
  NumericParentalControl* _parentalControl = nullptr;
  PopupManager* _popupManager = nullptr;

 private:
  void SetLocked(bool locked);
  bool _locked = true;
  Common::Sounds::EventSubscription<bool> _resultSubscription;
};

}  // namespace ParentalControl

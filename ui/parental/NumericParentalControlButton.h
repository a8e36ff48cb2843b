// One digit key of the numeric gate: once tapped it shows as picked and takes no more taps until a
// wrong sequence resets the keypad.
#pragma once
#include <vector>

#include "app/parental/NumericParentalControl.h"
#include "app/sound/EventSubscription.h"
#include "engine/core/GameObject.h"
#include "ui/buttons/AbstractButton.h"

namespace ParentalControl {

class NumericParentalControlButton : public AbstractButton {
 public:
  int _number = 0;
  std::vector<engine::GameObject*> _unpickedObjects;
  std::vector<engine::GameObject*> _pickedObjects;

  void Inject(engine::di::Container& c) override;
  void OnEnable() override;
  void OnDisable() override;
  void ButtonAction() override;

  // Set by the container; tests and builders without one may set it directly.
  NumericParentalControl* _parentalControl = nullptr;

 private:
  void ShowPicked(bool picked);
  Common::Sounds::EventSubscription<bool> _resultSubscription;
};

}  // namespace ParentalControl

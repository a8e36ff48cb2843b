/*
 * Passes the answer this button currently holds to the math gate, and only warns when there is no
 * gate.
 */
#include "ui/parental/MathParentalControlCanvasButton.h"

#include "engine/core/Log.h"

namespace ParentalControl {

void MathParentalControlCanvasButton::Click() {
  if (!_parentalControl) {
    engine::Log::Warning("Parental control: an answer button without a math gate; ignored");
    return;
  }
  _parentalControl->PickNumber(_answer);
}

}  // namespace ParentalControl

/*
 * Runs the injected call that opens the gate view; an empty call leaves only a warning in the log.
 */
#include "ui/parental/ZlkParentalControl.h"

#include "engine/core/Log.h"

namespace ParentalControl {

void ZlkParentalControl::Show() {
  if (!_showZlkParentControl) {
    engine::Log::Warning("Parental control: no cross-promotion gate view; the question cannot be shown");
    return;
  }
  _showZlkParentControl();
}

}  // namespace ParentalControl

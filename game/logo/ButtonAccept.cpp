/*
 * Passes a press on to the End of its window, or logs an error when none is set.
 */
#include "game/logo/ButtonAccept.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Logo {

void ButtonAccept::ButtonAction() {
  if (!_logoWindow) {
    engine::Log::Error("ButtonAccept '" + gameObject()->name() + "': no window to end");
    return;
  }
  _logoWindow->End();
}

}  // namespace Logo

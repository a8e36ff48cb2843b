// What painting needs of the popup manager: whether any popup is open, and word when one opens.
// The popup manager (or an adapter over it) is bound under this interface in the scene container.
#pragma once
#include "engine/core/Event.h"

namespace GameMechanicsStorage::NewShapeColoring {

class IPaintingPopups {
 public:
  virtual ~IPaintingPopups() = default;
  virtual bool HasOpenPopup() const = 0;
  // Raised whenever a popup opens.
  virtual engine::Event<>& PopupShown() = 0;
};

}  // namespace GameMechanicsStorage::NewShapeColoring

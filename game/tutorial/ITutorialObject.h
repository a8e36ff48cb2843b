// A scene object an idle hint can point at: it says when it may be hinted and where the hint
// points, and tells the hints when the child acted on it.
#pragma once
#include "engine/core/Event.h"

namespace engine {
class Transform;
}

namespace Common::Tutorial {

class ITutorialObject {
 public:
  virtual ~ITutorialObject() = default;
  // The child acted on or near the object; each implementer decides what counts.
  engine::Event<> OnTutorAction;
  virtual bool IsAvailable() const = 0;
  virtual engine::Transform* TutorialTarget() const = 0;
};

}  // namespace Common::Tutorial

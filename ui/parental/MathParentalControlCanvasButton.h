// One answer of the math gate; its Click() is wired to a touch item by the popup's builder.
#pragma once
#include "app/parental/MathParentalControl.h"
#include "engine/core/Component.h"

namespace ParentalControl {

class MathParentalControlCanvasButton : public engine::Component {
 public:
  int _answer = 0;

  void Inject(engine::di::Container& c) override { _parentalControl = c.TryResolve<MathParentalControl>(); }
  void Click();

  // Set by the container; tests and builders without one may set it directly.
  MathParentalControl* _parentalControl = nullptr;
};

}  // namespace ParentalControl

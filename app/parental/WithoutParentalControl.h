// No gate: every action runs at once and no question is ever asked.
#pragma once
#include <string>

#include "app/parental/IParentalControl.h"
#include "engine/di/Container.h"

namespace ParentalControl {

class WithoutParentalControl : public IParentalControl {
 public:
  using Interfaces = engine::di::Types<IParentalControl>;

  std::string Question() const override { return ""; }
  void ControlTransition(std::function<void()> transition, ParentalControlShowMode) override {
    if (transition) transition();
  }
};

}  // namespace ParentalControl

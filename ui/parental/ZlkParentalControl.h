// Asks the gate's question in the cross-promotion framework's own gate view. The view is the
// framework's: it is handed in as the call that opens it.
#pragma once
#include <functional>

#include "app/parental/IParentalControl.h"
#include "engine/di/Container.h"

namespace ParentalControl {

class ZlkParentalControl : public IParentalControlShowMode {
 public:
  using Interfaces = engine::di::Types<IParentalControlShowMode>;

  explicit ZlkParentalControl(std::function<void()> showZlkParentControl)
      : _showZlkParentControl(std::move(showZlkParentControl)) {}

  void Show() override;

 private:
  std::function<void()> _showZlkParentControl;
};

}  // namespace ParentalControl

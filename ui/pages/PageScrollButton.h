// Turns its pager to a fixed page.
#pragma once
#include "ui/buttons/AbstractButton.h"
#include "ui/pages/PageScroll.h"

namespace MenuChoose {

class PageScrollButton : public AbstractButton {
 public:
  static constexpr float kMoveTime = 0.4f;

  int _pos = 0;
  PageScroll* _scroll = nullptr;

  void ButtonAction() override {
    if (_scroll) _scroll->MoveToPos(_pos, kMoveTime, [] {});
  }
};

}  // namespace MenuChoose

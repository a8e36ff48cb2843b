// A page's own "next" button: one press turns the list on, then its collider goes off so it
// cannot turn it again.
#pragma once
#include <functional>

#include "engine/tween/Tween.h"
#include "ui/buttons/AbstractButton.h"

namespace UI::PagesList {

class PagesList;

class NextPageButton : public AbstractButton {
 public:
  static constexpr float kShowTime = 0.6f;

  PagesList* _pagesList = nullptr;

  void ButtonAction() override;
  virtual void Hide();
  virtual void Show(float delay, std::function<void()> callback);

 private:
  engine::tween::Tween _show;
};

}  // namespace UI::PagesList

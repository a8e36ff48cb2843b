// A full-screen settings page whose list scrolls: the scrollable area takes its length from the
// list formatter each time the list is laid out again.
#pragma once
#include "ui/popups/PopupScreenFullscreen.h"

namespace engine {
class UIScrollableArea;
}
namespace Common::Formating::Text {
class VerticalListFormater;
}

namespace UI::Popups {

class PopupSettingsScrollAutosize : public PopupScreenFullscreen {
 public:
  engine::UIScrollableArea* _scrollableArea = nullptr;
  Common::Formating::Text::VerticalListFormater* _listFormater = nullptr;
  engine::Transform* _upperScrollBorder = nullptr;
  engine::Transform* _lowerScrollBorder = nullptr;

  void OnEnable() override;
  void OnDisable() override;
  virtual void RebuildScroll();

 private:
  engine::Ref<Common::Formating::Text::VerticalListFormater> _subscribed;
};

}  // namespace UI::Popups

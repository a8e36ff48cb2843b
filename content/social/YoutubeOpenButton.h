// A scene button that opens the maker's video channel: its press asks the channel link, which
// passes the parental gate and the connectivity check before anything leaves the app.
#pragma once
#include "ui/buttons/AbstractButton.h"

namespace ZLK::Social::Youtube {
class YoutubeController;
}

namespace Common::Social::Youtube {

class YoutubeOpenButton : public AbstractButton {
 public:
  void Inject(engine::di::Container& c) override;
  void ButtonAction() override { Transition(); }
  virtual void Transition();

  ZLK::Social::Youtube::YoutubeController* _youtubeController = nullptr;
};

}  // namespace Common::Social::Youtube

/*
 * Passes a press on to the channel link found at injection, or logs an error and does nothing else
 * when the container had none.
 */
#include "content/social/YoutubeOpenButton.h"

#include "content/social/YoutubeController.h"
#include "engine/core/Log.h"

namespace Common::Social::Youtube {

void YoutubeOpenButton::Inject(engine::di::Container& c) {
  AbstractButton::Inject(c);
  _youtubeController = c.TryResolve<ZLK::Social::Youtube::YoutubeController>();
}

void YoutubeOpenButton::Transition() {
  if (!_youtubeController) {
    engine::Log::Error("YoutubeOpenButton: no channel link bound; the channel is not opened");
    return;
  }
  _youtubeController->TransitionToChannel();
}

}  // namespace Common::Social::Youtube

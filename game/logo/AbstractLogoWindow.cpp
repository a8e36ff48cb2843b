/*
 * Gives the start-up windows their content service and their common way of ending.
 */
#include "game/logo/AbstractLogoWindow.h"

#include "app/content/IContentService.h"
#include "engine/di/Container.h"

namespace Logo {

void AbstractLogoWindow::Inject(engine::di::Container& c) {
  _contentService = c.TryResolve<Common::ContentService::IContentService>();
}

void AbstractLogoWindow::End() {
  Hide();
  // Set before the event: a listener may look for the next window at once, and this flag keeps it
  // from picking this one again.
  _wasShowed = true;
  OnEnd.Invoke();
}

}  // namespace Logo

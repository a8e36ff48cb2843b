// The URL opener of our player: in a window the system opens the URL (SDL_OpenURL, which starts the
// desktop's opener directly, never through a shell); headless, and with no window shown, the URL
// is appended as one line to <data-dir>/opened-urls.log, so a run's test can read what left the app.
#pragma once
#include <string>

#include "engine/platform/IUrlOpener.h"

namespace engine {

class UrlOpener : public IUrlOpener {
 public:
  static constexpr const char* kLogFileName = "opened-urls.log";
  static constexpr size_t kMaxUrlBytes = 2048;

  bool Open(const std::string& url) override;

  // Why `url` may not leave the app, or empty when it may: only https (with a host), mailto and
  // market URLs of at most kMaxUrlBytes, made only of the characters a URL holds unencoded.
  static std::string Refusal(const std::string& url);
};

}  // namespace engine

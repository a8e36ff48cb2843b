// Leaves the app for a URL: the browser, the store, the mail app. Only https, mailto and market
// URLs open; anything else is refused with a log line and reported as not opened. Never a shell.
#pragma once
#include <string>

namespace engine {

class IUrlOpener {
 public:
  virtual ~IUrlOpener() = default;
  // True when the URL was handed to the system (headless: recorded in the run's opened-URLs log).
  virtual bool Open(const std::string& url) = 0;
};

}  // namespace engine

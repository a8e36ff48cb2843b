#include "engine/app/UrlOpener.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/platform/Display.h"
#include "engine/storage/DataFolder.h"

namespace engine {
namespace {

constexpr std::string_view kAllowedSchemes[] = {"https", "mailto", "market"};
// Longest echo of a refused URL in the log.
constexpr size_t kMaxEcho = 120;

// RFC 3986's unreserved and reserved characters and '%': anything else is never in a URL as is.
bool UrlChar(unsigned char c) {
  if (std::isalnum(c)) return true;
  return std::strchr("-._~:/?#[]@!$&'()*+,;=%", c) != nullptr && c != '\0';
}

// A window someone can see: the desktop then has an opener for the URL.
bool WindowShown() {
  Display* d = Display::Current();
  return d && d->window() && d->videoDriver() != kOffscreenVideoDriver;
}

// One write of the whole line on a descriptor opened for appending: lines from runs sharing the
// folder do not interleave.
bool AppendLine(const std::string& url, std::string& error) {
  std::filesystem::path path = DataFolder::Path() / UrlOpener::kLogFileName;
  int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = "cannot open " + path.string() + ": " + std::strerror(errno);
    return false;
  }
  std::string line = url + "\n";
  ssize_t written = ::write(fd, line.data(), line.size());
  int writeErrno = errno;
  ::close(fd);
  if (written != static_cast<ssize_t>(line.size())) {
    error = "cannot write " + path.string() + ": " + (written < 0 ? std::strerror(writeErrno) : "short write");
    return false;
  }
  return true;
}

}  // namespace

std::string UrlOpener::Refusal(const std::string& url) {
  if (url.empty()) return "empty";
  if (url.size() > kMaxUrlBytes) return "longer than " + std::to_string(kMaxUrlBytes) + " bytes";
  for (unsigned char c : url) {
    if (c < 0x20 || c == 0x7f) return "holds a control character";
    if (c == ' ') return "holds a space";
    if (!UrlChar(c)) return "holds a character a URL does not hold unencoded";
  }
  size_t colon = url.find(':');
  if (colon == std::string::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(url[0])))
    return "has no scheme";
  std::string scheme;
  for (size_t i = 0; i < colon; ++i) {
    unsigned char c = static_cast<unsigned char>(url[i]);
    if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return "has a malformed scheme";
    scheme += static_cast<char>(std::tolower(c));
  }
  bool allowed = false;
  for (std::string_view s : kAllowedSchemes) allowed = allowed || scheme == s;
  if (!allowed) return "scheme '" + scheme + "' is not https, mailto or market";
  std::string_view rest(url.c_str() + colon + 1, url.size() - colon - 1);
  if (rest.empty()) return "has nothing after the scheme";
  if (scheme == "https") {
    if (rest.substr(0, 2) != "//") return "https without '//'";
    std::string_view authority = rest.substr(2, rest.find_first_of("/?#", 2) - 2);
    if (authority.empty()) return "https without a host";
    // user@host shows a parent one host and opens another.
    if (authority.find('@') != std::string_view::npos) return "https with a user name before the host";
  }
  return {};
}

bool UrlOpener::Open(const std::string& url) {
  std::string why = Refusal(url);
  if (!why.empty()) {
    Log::Warning("UrlOpener: refused '" + Log::Echo(url, kMaxEcho, true) + "': " + why);
    return false;
  }
  if (WindowShown()) {
    if (SDL_OpenURL(url.c_str()) != 0) {
      Log::Error("UrlOpener: the system could not open " + url + ": " + SDL_GetError());
      return false;
    }
    Log::Info("UrlOpener: opened " + url);
    return true;
  }
  std::string error;
  if (!AppendLine(url, error)) {
    Log::Error("UrlOpener: " + url + " not recorded: " + error);
    return false;
  }
  Log::Info("UrlOpener: opened " + url + " (recorded in " + kLogFileName + ")");
  return true;
}

}  // namespace engine

// HTTPS GET for the app's remote content, through libcurl's multi interface. Nothing runs on a
// thread of ours: Poll() (a frame hook once installed) moves every transfer on and delivers the
// finished ones on the main thread. Only https is spoken, redirects are not followed, and the peer
// and host are always verified; there is no switch to turn that off. Kept per run.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {
class World;
}

namespace engine::net {

enum class HttpError {
  None,       // a 2xx answer with its whole body
  Refused,    // never sent: not an https address
  Network,    // no connection, TLS refused, reset, ...
  Timeout,    // not finished within the request's time limit
  TooLarge,   // the body passed the request's limit
  Truncated,  // the body ended short of its announced length
  Status,     // an answer with a status outside 2xx (a redirect among them)
};
std::string_view HttpErrorName(HttpError e);

struct HttpRequest {
  std::string url;
  double timeoutSeconds = 15;
  size_t maxBodyBytes = 4u << 20;
};

struct HttpResponse {
  std::string url;
  long status = 0;  // 0 when no answer came
  std::string body;
  HttpError error = HttpError::None;
  std::string message;  // why it failed, for the log
  bool ok() const { return error == HttpError::None; }
};

using HttpCallback = std::function<void(const HttpResponse&)>;

struct HttpSettings {
  // "HOST:PORT": every connection goes there while URLs keep their own host (TLS names it too).
  std::string connectTo;
  // A CA certificate file trusted besides the system's.
  std::string caFile;
};

class Http {
 public:
  static constexpr size_t kDatasetBodyLimit = 4u << 20;
  using RequestId = uint64_t;

  // Settings for the requests sent from now on. A connect-to that is no HOST:PORT is refused with
  // a log line and the old value kept; returns whether everything was taken.
  static bool Configure(const HttpSettings& settings);
  static const HttpSettings& settings();
  static bool ValidConnectTo(std::string_view hostPort);

  // Starts a GET. The callback runs exactly once, from a later Poll(), never inside Get().
  static RequestId Get(const HttpRequest& request, HttpCallback done);
  // Moves transfers on and delivers the finished ones. With waitMs > 0 it first waits up to that
  // long for network activity (tests; the app's frame hook never waits).
  static void Poll(int waitMs = 0);
  // Transfers not yet delivered.
  static size_t InFlight();
  // Drops every transfer without a callback: the end of a run.
  static void CancelAll();

  // The clock of the time limits, in seconds (default: a steady real-time clock). The app gives
  // its own clock, so a test can step it past a limit.
  static void SetClock(std::function<double()> now);
  // Polls at the start of every frame of `world`.
  static void Install(World& world);
};

}  // namespace engine::net

/*
 * Runs https GET requests through libcurl's multi interface. Get sets up a transfer and returns at
 * once; Poll moves the transfers along, judges those that ended or ran out of time, and then calls
 * their callbacks. Requests refused at the start wait in a list for the next Poll, so a callback
 * never runs inside Get. Settings, clock and transfers live in the run's context, and Poll has to
 * be called regularly, which Install arranges through a frame hook.
 */
#include "engine/net/Http.h"

#include <curl/curl.h>

#include <cctype>
#include <charconv>
#include <chrono>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/RunContext.h"
#include "engine/core/World.h"

namespace engine::net {
namespace {

double SteadySeconds() {
  using namespace std::chrono;
  // Only differences between two readings mean anything; the steady clock does not jump when the
  // system time is changed.
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Owns one request's curl handle. SetUp gives curl pointers to this object and its error buffer,
// so it must not move while the transfer runs; the map therefore holds it by unique_ptr.
struct Transfer {
  Http::RequestId id = 0;
  HttpRequest request;
  HttpCallback done;
  HttpResponse response;
  CURL* easy = nullptr;
  curl_slist* connectTo = nullptr;
  double startedAt = 0;
  bool overLimit = false;
  char curlError[CURL_ERROR_SIZE] = {};

  ~Transfer() {
    // The handle goes first, because it refers to the connect-to list until it is cleaned up.
    if (easy) curl_easy_cleanup(easy);
    if (connectTo) curl_slist_free_all(connectTo);
  }
};

// Response and callback taken out of their Transfer, so that it can be freed before the callback
// runs.
struct Finished {
  HttpResponse response;
  HttpCallback done;
};

struct HttpState {
  HttpSettings settings;
  std::function<double()> clock = SteadySeconds;
  CURLM* multi = nullptr;
  Http::RequestId nextId = 1;
  std::unordered_map<CURL*, std::unique_ptr<Transfer>> running;
  std::vector<Finished> refused;  // delivered at the next Poll, never inside Get

  HttpState() {
    static std::once_flag once;
    // Once per process, although there is a state per run; curl needs it before other calls.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    multi = curl_multi_init();
  }
  ~HttpState() {
    // curl wants this order: take the handles out of the multi handle, clean them up, then clean
    // up the multi handle itself.
    for (auto& [easy, t] : running) curl_multi_remove_handle(multi, easy);
    running.clear();
    if (multi) curl_multi_cleanup(multi);
  }
  HttpState(const HttpState&) = delete;
  HttpState& operator=(const HttpState&) = delete;
};

HttpState& S() { return RunContext::Current().get<HttpState>(); }

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  size_t n = size * count;
  // A chunked body announces no length, so the limit is held here, byte by byte.
  if (t->response.body.size() + n > t->request.maxBodyBytes) {
    t->overLimit = true;
    return 0;
  }
  t->response.body.append(data, n);
  return n;
}

bool StartsWithHttps(std::string_view url) {
  constexpr std::string_view kScheme = "https://";
  if (url.size() <= kScheme.size()) return false;
  for (size_t i = 0; i < kScheme.size(); ++i)
    if ((url[i] | 0x20) != kScheme[i] && url[i] != kScheme[i]) return false;
  return true;
}

void Fail(HttpResponse& r, HttpError e, std::string message) {
  r.error = e;
  r.message = std::move(message);
}

// What a finished transfer amounts to.
void Judge(Transfer& t, CURLcode code) {
  // The order of the checks matters: an aborted write would otherwise read as a network error, and
  // the HTTP status counts only once the transfer itself succeeded.
  HttpResponse& r = t.response;
  long status = 0;
  curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
  r.status = status;
  // curl's own message for this transfer says more than the general text of the code, but it may
  // be empty.
  std::string why = t.curlError[0] ? t.curlError : curl_easy_strerror(code);
  if (t.overLimit || code == CURLE_FILESIZE_EXCEEDED)
    return Fail(r, HttpError::TooLarge, "body over " + std::to_string(t.request.maxBodyBytes) + " bytes");
  if (code == CURLE_OPERATION_TIMEDOUT) return Fail(r, HttpError::Timeout, why);
  if (code == CURLE_PARTIAL_FILE) return Fail(r, HttpError::Truncated, why);
  if (code == CURLE_UNSUPPORTED_PROTOCOL) return Fail(r, HttpError::Refused, why);
  if (code != CURLE_OK) return Fail(r, HttpError::Network, why);
  // Redirects are not followed, so a 301 ends up here too. The body received stays in the
  // response.
  if (status < 200 || status > 299) return Fail(r, HttpError::Status, "status " + std::to_string(status));
  // Stays -1 when the server announced no length, and the check is skipped. With 500 announced and
  // 480 stored the body counts as truncated.
  curl_off_t announced = -1;
  curl_easy_getinfo(t.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
  if (announced >= 0 && static_cast<size_t>(announced) != r.body.size())
    return Fail(r, HttpError::Truncated,
                std::to_string(r.body.size()) + " of " + std::to_string(announced) + " bytes arrived");
}

void Report(const HttpResponse& r) {
  if (r.ok()) {
    Log::Info("net: GET " + r.url + " -> " + std::to_string(r.status) + ", " + std::to_string(r.body.size()) +
              " bytes");
  } else {
    Log::Warning("net: GET " + r.url + " failed (" + std::string(HttpErrorName(r.error)) + ": " + r.message + ")");
  }
}

// False if any option was not accepted, and Get then refuses the request. The backstop is twice
// the limit plus a second: 10 s gives curl 10 * 2000 + 1000 = 21000 ms.
bool SetUp(Transfer& t, const HttpSettings& settings) {
  CURL* e = t.easy;
  bool ok = true;
  // One failure sticks: later successes cannot turn ok back to true.
  auto set = [&ok](CURLcode c) { ok = ok && c == CURLE_OK; };
  set(curl_easy_setopt(e, CURLOPT_URL, t.request.url.c_str()));
  set(curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "https"));
  set(curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "https"));
  set(curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L));
  set(curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L));
  set(curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L));
  set(curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L));
  set(curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, WriteBody));
  set(curl_easy_setopt(e, CURLOPT_WRITEDATA, &t));
  set(curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.curlError));
  set(curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.request.maxBodyBytes)));
  // The limit is kept on the run's clock by Poll; curl's own, in real time, only backs it up.
  auto backstopMs = static_cast<long>(t.request.timeoutSeconds * 2000) + 1000;
  set(curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, backstopMs));
  // Without a file, curl keeps its default certificate authorities.
  if (!settings.caFile.empty()) set(curl_easy_setopt(e, CURLOPT_CAINFO, settings.caFile.c_str()));
  if (!settings.connectTo.empty()) {
    // Empty host and port before the target match every URL: "localhost:8443" becomes
    // "::localhost:8443". Only the connection goes elsewhere; the certificate is still checked
    // against the URL's host.
    t.connectTo = curl_slist_append(nullptr, ("::" + settings.connectTo).c_str());
    set(curl_easy_setopt(e, CURLOPT_CONNECT_TO, t.connectTo));
  }
  return ok;
}

}  // namespace

std::string_view HttpErrorName(HttpError e) {
  switch (e) {
    case HttpError::None: return "none";
    case HttpError::Refused: return "refused";
    case HttpError::Network: return "network";
    case HttpError::Timeout: return "timeout";
    case HttpError::TooLarge: return "too large";
    case HttpError::Truncated: return "truncated";
    case HttpError::Status: return "status";
  }
  return "?";
}

// Accepts names and IPv4 addresses such as "localhost:8443". ":80" has no host, "host:" no port,
// "host:80x" leaves characters unread, and 0 and 70000 are out of range. An IPv6 address in
// brackets does not pass the character check.
bool Http::ValidConnectTo(std::string_view hostPort) {
  size_t colon = hostPort.rfind(':');
  if (colon == std::string_view::npos || colon == 0) return false;
  std::string_view host = hostPort.substr(0, colon), port = hostPort.substr(colon + 1);
  for (char c : host)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-')) return false;
  int n = 0;
  auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), n);
  return ec == std::errc() && end == port.data() + port.size() && n > 0 && n <= 65535;
}

bool Http::Configure(const HttpSettings& settings) {
  HttpState& s = S();
  bool ok = true;
  // An empty value clears the target. SetUp reads the settings when a request starts, so those
  // already running keep theirs.
  if (settings.connectTo.empty() || ValidConnectTo(settings.connectTo)) {
    s.settings.connectTo = settings.connectTo;
  } else {
    Log::Error("net: connect-to '" + settings.connectTo + "' is no HOST:PORT; connections go where URLs say");
    ok = false;
  }
  s.settings.caFile = settings.caFile;
  return ok;
}

const HttpSettings& Http::settings() { return S().settings; }

Http::RequestId Http::Get(const HttpRequest& request, HttpCallback done) {
  HttpState& s = S();
  RequestId id = s.nextId++;
  auto t = std::make_unique<Transfer>();
  t->id = id;
  t->request = request;
  t->done = std::move(done);
  t->response.url = request.url;
  // The time limit counts from here, on the run's clock.
  t->startedAt = s.clock();
  // Queues the failure for the next Poll and still returns a normal id, so callers handle a
  // refusal like any other failed response.
  auto refuse = [&](std::string why) {
    Fail(t->response, HttpError::Refused, std::move(why));
    s.refused.push_back({std::move(t->response), std::move(t->done)});
    return id;
  };
  if (!StartsWithHttps(request.url)) return refuse("only https is spoken");
  t->easy = curl_easy_init();
  if (!t->easy || !SetUp(*t, s.settings)) return refuse("the request could not be set up");
  if (curl_multi_add_handle(s.multi, t->easy) != CURLM_OK) return refuse("the transfer could not start");
  // Read before the move below, which leaves t empty.
  CURL* key = t->easy;
  s.running.emplace(key, std::move(t));
  return id;
}

void Http::Poll(int waitMs) {
  HttpState& s = S();
  // Taken out as a batch: a request refused while the callbacks below run waits for the next Poll.
  std::vector<Finished> done = std::move(s.refused);
  s.refused.clear();
  if (!s.running.empty()) {
    // Waits up to waitMs for network activity and returns sooner when there is some; with 0 Poll
    // does not wait.
    if (waitMs > 0) curl_multi_poll(s.multi, nullptr, 0, waitMs, nullptr);
    int still = 0;
    curl_multi_perform(s.multi, &still);
    // The code comes in by value because curl's message is no longer valid once its handle is
    // removed. The handle must leave the multi handle before the erase, which cleans it up.
    auto finish = [&](CURL* easy, CURLcode code, bool timedOut) {
      auto it = s.running.find(easy);
      if (it == s.running.end()) return;
      Transfer& t = *it->second;
      curl_multi_remove_handle(s.multi, easy);
      if (timedOut) {
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &t.response.status);
        Fail(t.response, HttpError::Timeout, "no answer within " + std::to_string(t.request.timeoutSeconds) + " s");
      } else {
        Judge(t, code);
      }
      done.push_back({std::move(t.response), std::move(t.done)});
      s.running.erase(it);
    };
    int left = 0;
    // Completed transfers are collected before the time check, so an answer that is already in
    // counts even if the limit has just passed.
    while (CURLMsg* msg = curl_multi_info_read(s.multi, &left))
      if (msg->msg == CURLMSG_DONE) finish(msg->easy_handle, msg->data.result, false);
    double now = s.clock();
    // Gathered first, since finish erases from the map this loop walks over.
    std::vector<CURL*> late;
    for (auto& [easy, t] : s.running)
      if (now - t->startedAt >= t->request.timeoutSeconds) late.push_back(easy);
    for (CURL* easy : late) finish(easy, CURLE_OPERATION_TIMEDOUT, true);
  }
  // Callbacks last: one may start the next request.
  for (Finished& f : done) {
    Report(f.response);
    // The callback may be empty; the outcome is logged all the same.
    if (f.done) f.done(f.response);
  }
}

size_t Http::InFlight() {
  HttpState& s = S();
  // Refusals count until they are delivered, so polling until this is 0 brings in every outcome.
  return s.running.size() + s.refused.size();
}

void Http::CancelAll() {
  HttpState& s = S();
  size_t n = InFlight();
  // Handles leave the multi handle before clear() destroys their transfers. The callbacks of
  // dropped requests are not called.
  for (auto& [easy, t] : s.running) curl_multi_remove_handle(s.multi, easy);
  s.running.clear();
  s.refused.clear();
  if (n) Log::Info("net: " + std::to_string(n) + " request(s) dropped at the end of the run");
}

// An empty function brings back the steady clock. Set it before starting requests, as a running
// one keeps its start time from the earlier clock.
void Http::SetClock(std::function<double()> now) { S().clock = now ? std::move(now) : SteadySeconds; }

void Http::Install(World& world) {
  // The hook captures nothing; Poll looks up the current run's state each time.
  world.AddFrameHook(FramePhase::EarlyUpdate, [] { Poll(); });
}

}  // namespace engine::net

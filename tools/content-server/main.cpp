// A local HTTPS content server for tests: it serves one content tree for every server of the
// family (cdn, zlk and the regional ones, told apart by the first label of the Host header), can
// be told to fail per host and path, and logs every request (host, path, status, bytes).
//
//   content-server --cert FILE --key FILE --root DIR [--media-root DIR] [--port N] [--log FILE]
//                  [--faults FILE] [--fault HOST:PATH=FAULT]... [--stall-seconds S]
//
// --media-root is a second tree, looked in first: the promoted apps' pictures and clips, which
// the build makes (make-media.sh).
// With --port 0 (the default) it takes a free loopback port. It prints "listening on PORT" once
// it accepts connections and stops cleanly on SIGTERM or SIGINT.
#include <httplib.h>
#include <signal.h>
#include <cstdlib>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <regex>
#include <set>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "Faults.h"

namespace fs = std::filesystem;
using content_server::Fault;

namespace {

const std::set<std::string> kServers = {"cdn", "zlk", "cis", "la", "id", "ar", "usa", "eu", "sheets"};
// The spreadsheet service's query endpoint; sheet NAME of spreadsheet ID is the tree's file
// spreadsheets/ID/NAME.txt, served as it is (wrapper and all).
const char* kSheetsHost = "sheets";
const std::regex kSheetQuery(R"(^/spreadsheets/d/([A-Za-z0-9_-]+)/gviz/tq$)");
constexpr size_t kHugeBytes = 64u << 20;
constexpr size_t kDripPiece = 16;
constexpr auto kDripEvery = std::chrono::milliseconds(100);

struct Options {
  std::string cert, key, root, mediaRoot, log, faultsFile;
  std::vector<std::string> faults;
  int port = 0;
  int stallSeconds = 60;
};

std::mutex gStopMutex;
std::condition_variable gStopped;
bool gStopping = false;

// Waits `d` or until the server stops; false when it stopped.
template <typename D>
bool Wait(D d) {
  std::unique_lock lock(gStopMutex);
  return !gStopped.wait_for(lock, d, [] { return gStopping; });
}

class RequestLog {
 public:
  explicit RequestLog(const std::string& file) {
    if (!file.empty()) out_.open(file, std::ios::app);
  }
  void Write(const std::string& host, const std::string& path, int status, size_t bytes) {
    std::lock_guard lock(mutex_);
    if (!out_.is_open()) return;
    out_ << host << '\t' << path << '\t' << status << '\t' << bytes << '\n';
    out_.flush();
  }
  // Ends the process between two lines, so the log never holds half a request.
  [[noreturn]] void ExitWhole() {
    std::lock_guard lock(mutex_);
    std::_Exit(0);
  }

 private:
  std::mutex mutex_;
  std::ofstream out_;
};

std::string HostLabel(const httplib::Request& req) {
  std::string host = req.get_header_value("Host");
  host = host.substr(0, host.find(':'));
  return host.substr(0, host.find('.'));
}

bool ReadFile(const fs::path& p, std::string& out) {
  std::ifstream in(p, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

// Every value of the named keys, anywhere in the document, replaced by `name`.
void Rename(nlohmann::ordered_json& j, const std::set<std::string>& keys, const std::string& name) {
  if (j.is_object()) {
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (keys.count(it.key()) && (it.value().is_string() || it.value().is_number())) it.value() = name;
      else Rename(it.value(), keys, name);
    }
  } else if (j.is_array()) {
    for (auto& v : j) Rename(v, keys, name);
  }
}

std::string Reworded(const std::string& body, const std::set<std::string>& keys, const std::string& name) {
  auto j = nlohmann::ordered_json::parse(body, nullptr, false);
  if (j.is_discarded()) return body;
  Rename(j, keys, name);
  return j.dump(2);
}

const char* MimeOf(const fs::path& p) {
  auto ext = p.extension().string();
  if (ext == ".json") return "application/json";
  if (ext == ".png") return "image/png";
  if (ext == ".mp4") return "video/mp4";
  if (ext == ".txt") return "text/javascript; charset=utf-8";
  return "application/octet-stream";
}

// The sheet a query asks for, as "spreadsheets/ID/NAME.txt"; "" for a query of no sheet or a name
// that would reach outside the spreadsheet's folder.
std::string SheetFile(const httplib::Request& req) {
  std::smatch m;
  if (!std::regex_match(req.path, m, kSheetQuery) || req.get_param_value("tqx") != "out:json") return "";
  const std::string sheet = req.get_param_value("sheet");
  if (sheet.empty() || sheet.find('/') != std::string::npos || sheet == "." || sheet == "..") return "";
  return "spreadsheets/" + m[1].str() + "/" + sheet + ".txt";
}

void Serve(const Options& o, const content_server::FaultTable& faults, RequestLog& log, const httplib::Request& req,
           httplib::Response& res) {
  const std::string host = HostLabel(req);
  // Queries are logged with the sheet they named (decoded), so a test sees what arrived.
  const std::string path =
      host == kSheetsHost && req.has_param("sheet") ? req.path + "?sheet=" + req.get_param_value("sheet") : req.path;
  auto answer = [&](int status, std::string body, const char* type) {
    res.status = status;
    log.Write(host, path, status, body.size());
    res.set_content(std::move(body), type);
  };
  if (!kServers.count(host)) return answer(404, "no such server\n", "text/plain");
  auto fault = faults.Find(host, path);
  if (fault == Fault::NotFound) return answer(404, "not found\n", "text/plain");
  if (fault == Fault::ServerError) return answer(500, "server error\n", "text/plain");
  if (fault == Fault::Html)
    return answer(200, "<!DOCTYPE html><html><body><h1>Maintenance</h1></body></html>\n", "text/html");
  if (fault == Fault::Empty) return answer(200, "", "application/json");
  if (fault == Fault::Redirect) {
    std::string domain = req.get_header_value("Host");
    domain = domain.substr(domain.find('.') + 1);
    res.set_header("Location", "https://zlk." + domain + path);
    return answer(302, "moved\n", "text/plain");
  }
  if (fault == Fault::Stall) {
    if (!Wait(std::chrono::seconds(o.stallSeconds))) return answer(503, "stopping\n", "text/plain");
  }
  if (fault == Fault::Huge) {
    res.status = 200;
    log.Write(host, path, 200, kHugeBytes);
    res.set_chunked_content_provider("application/json", [](size_t offset, httplib::DataSink& sink) {
      static const std::string piece(64 * 1024, ' ');
      if (offset >= kHugeBytes) {
        sink.done();
        return true;
      }
      return sink.write(piece.data(), piece.size());
    });
    return;
  }
  // Only the tree's own files: the path is taken apart and nothing outside the root is reached.
  fs::path rel = fs::path(host == kSheetsHost ? SheetFile(req) : req.path).relative_path().lexically_normal();
  std::string body;
  auto found = [&](const std::string& root) {
    return !root.empty() && !fs::is_directory(fs::path(root) / rel) && ReadFile(fs::path(root) / rel, body);
  };
  if (rel.empty() || *rel.begin() == ".." || !(found(o.mediaRoot) || found(o.root)))
    return answer(404, "not found\n", "text/plain");
  const char* type = MimeOf(rel);
  if (fault == Fault::UnknownEnums)
    body = Reworded(body, {"Platform", "Network", "AdType", "IconType"}, "NoSuchValueAnywhere");
  if (fault == Fault::BadBannerType) body = Reworded(body, {"BannerType"}, "Hologram");
  if (fault == Fault::BrokenJson) body = body.substr(0, body.size() / 2);
  if (fault == Fault::Truncated) {
    res.status = 200;
    auto whole = std::make_shared<std::string>(std::move(body));
    log.Write(host, path, 200, whole->size() / 2);
    res.set_content_provider(whole->size(), type, [whole](size_t offset, size_t, httplib::DataSink& sink) {
      if (offset == 0) sink.write(whole->data(), whole->size() / 2);
      return false;  // the connection closes short of the announced length
    });
    return;
  }
  if (fault == Fault::Drip) {
    res.status = 200;
    auto whole = std::make_shared<std::string>(std::move(body));
    log.Write(host, path, 200, whole->size());
    res.set_content_provider(whole->size(), type, [whole](size_t offset, size_t, httplib::DataSink& sink) {
      if (!Wait(kDripEvery)) return false;
      size_t n = std::min(kDripPiece, whole->size() - offset);
      return sink.write(whole->data() + offset, n);
    });
    return;
  }
  answer(200, std::move(body), type);
}

bool Parse(int argc, char** argv, Options& o, content_server::FaultTable& faults, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto next = [&]() -> std::string {
      if (i + 1 >= argc) {
        error = a + " needs a value";
        return {};
      }
      return argv[++i];
    };
    if (a == "--cert") o.cert = next();
    else if (a == "--key") o.key = next();
    else if (a == "--root") o.root = next();
    else if (a == "--media-root") o.mediaRoot = next();
    else if (a == "--log") o.log = next();
    else if (a == "--port") o.port = std::atoi(next().c_str());
    else if (a == "--stall-seconds") o.stallSeconds = std::atoi(next().c_str());
    else if (a == "--faults") {
      if (!faults.LoadFile(next(), error)) return false;
    } else if (a == "--fault") {
      if (!faults.AddRule(next(), error)) return false;
    } else {
      error = "unknown argument " + a;
    }
    if (!error.empty()) return false;
  }
  if (o.cert.empty() || o.key.empty() || o.root.empty()) error = "--cert, --key and --root are needed";
  return error.empty();
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  content_server::FaultTable faults;
  std::string error;
  if (!Parse(argc, argv, o, faults, error)) {
    std::cerr << "content-server: " << error << "\n";
    return 2;
  }
  // Signals are taken by the main thread alone, so every worker runs without them.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGINT);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  signal(SIGPIPE, SIG_IGN);

  httplib::SSLServer server(o.cert.c_str(), o.key.c_str());
  if (!server.is_valid()) {
    std::cerr << "content-server: cannot use the certificate " << o.cert << " and key " << o.key << "\n";
    return 1;
  }
  RequestLog log(o.log);
  server.set_keep_alive_max_count(1);
  // A client under a sanitizer can stall for seconds between connecting and its first TLS bytes;
  // the library's 5 s would drop it and tests would see a network failure that no server caused.
  server.set_read_timeout(60, 0);
  server.Get(".*", [&](const httplib::Request& req, httplib::Response& res) { Serve(o, faults, log, req, res); });
  int port = o.port;
  if (port == 0) {
    port = server.bind_to_any_port("127.0.0.1");
  } else if (!server.bind_to_port("127.0.0.1", port)) {
    port = -1;
  }
  if (port <= 0) {
    std::cerr << "content-server: cannot listen on 127.0.0.1:" << o.port << "\n";
    return 1;
  }
  std::thread worker([&] { server.listen_after_bind(); });
  // stop() does nothing before the accept loop runs, so a stop that came early would hang.
  while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  std::printf("listening on %d\n", port);
  std::fflush(stdout);
  int sig = 0;
  sigwait(&stopSignals, &sig);
  {
    std::lock_guard lock(gStopMutex);
    gStopping = true;
  }
  gStopped.notify_all();
  server.stop();
  // Joining would wait out the read timeout of any connection a client left open.
  log.ExitWhole();
  worker.join();
}

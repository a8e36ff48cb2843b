// The local HTTPS content server (tools/content-server) for one test: started on a free loopback
// port with the given fault switches, stopped when the object goes. URLs keep their real form
// (https://cdn.content.test/vantrel/...); connections are sent to the server with connect-to.
#pragma once
#include <sys/types.h>

#include <string>
#include <vector>

#include "support/TempFolder.h"

namespace test_support {

class ContentServer {
 public:
  static constexpr const char* kDomain = "content.test";
  struct Request {
    std::string host, path;
    int status = 0;
    long bytes = 0;
  };

  // Faults as HOST:PATH=FAULT (tools/content-server/Faults.h); `faultsFile`, when given, is passed
  // as --faults.
  explicit ContentServer(const std::vector<std::string>& faults = {}, int stallSeconds = 60,
                         const std::string& faultsFile = "");
  ~ContentServer();
  ContentServer(const ContentServer&) = delete;
  ContentServer& operator=(const ContentServer&) = delete;

  // Whether the server was built (TP_TOOLS) and is up.
  bool running() const { return port_ > 0; }
  int port() const { return port_; }
  std::string connectTo() const { return "127.0.0.1:" + std::to_string(port_); }
  static std::string Url(const std::string& server, const std::string& path) {
    return "https://" + server + "." + kDomain + path;
  }
  static std::string CaFile();
  // The served tree: the files under "/vantrel/..." of every server.
  static std::string TreeRoot();
  // The promoted apps' pictures and clips, served in front of the tree (the same "/vantrel/..."
  // paths), made by the build.
  static std::string MediaRoot();
  // Every request answered so far, in order.
  std::vector<Request> Requests() const;

 private:
  TempFolder folder_{"content-server"};
  pid_t pid_ = -1;
  int port_ = 0;
};

}  // namespace test_support

// The fault switches of the local content server: per host label and path, what goes wrong.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace content_server {

enum class Fault {
  NotFound,       // 404
  ServerError,    // 500
  Stall,          // no answer until long past any client's time limit
  Drip,           // the document, a few bytes at a time
  Empty,          // 200 with no body
  Truncated,      // Content-Length of the whole document, half of it sent, connection closed
  BrokenJson,     // the first half of the document, as a complete answer
  UnknownEnums,   // every enumeration value renamed to a name that exists nowhere
  BadBannerType,  // every BannerType renamed
  Html,           // an HTML page with status 200
  Huge,           // a chunked body far over any client's limit
  Redirect,       // 302 to the same path on the zlk server
};

std::optional<Fault> ParseFault(std::string_view name);
std::string_view FaultName(Fault f);

struct FaultRule {
  std::string host;  // a server label (cdn, zlk, eu, ...) or "*"
  std::string path;  // a request path, or a prefix ending in "*"
  Fault fault;
};

class FaultTable {
 public:
  // "HOST:PATH=FAULT", as on the command line.
  bool AddRule(const std::string& rule, std::string& error);
  // {"faults": [{"host": "cdn", "path": "/vantrel/*", "fault": "500"}, ...]}
  bool LoadFile(const std::string& file, std::string& error);
  // The first rule that matches.
  std::optional<Fault> Find(const std::string& host, const std::string& path) const;

 private:
  std::vector<FaultRule> rules_;
};

}  // namespace content_server

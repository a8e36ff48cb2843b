/*
 * Fetches one sheet over HTTP in a coroutine, strips the wrapper from the reply and hands the
 * parsed Spreadsheet to a callback. Load builds the URL from the loader's host and moves its
 * arguments into Run, which waits frame by frame and then passes the body through CutJson and the
 * JSON conversion. A failed request, a missing wrapper and unreadable JSON each report their own
 * code and end the run, so at most one of the two callbacks is called.
 */
#include "SpreadsheetLoader.h"

#include <cstdio>
#include <memory>

#include <nlohmann/json.hpp>

#include "app/strings/StringExtensions.h"
#include "engine/core/Color.h"
#include "engine/core/Log.h"
#include "engine/net/Http.h"

namespace GSImporter {
namespace {
constexpr engine::Color kRed{1, 0, 0, 1};

void LogRed(const std::string& text) { engine::Log::Error(Common::Utils::StringExtensions::Color(text, kRed)); }

// While a load runs, every log line (the web stack's too, which names the address) goes out with
// the spreadsheet id hidden. Restores the sink it found when the load ends or is dropped.
class IdHidingLog {
 public:
  // The new sink has to exist before SetSink can hand back the old one, so both share a box that
  // is filled just after the exchange.
  explicit IdHidingLog(std::string id) {
    *previous_ = engine::Log::SetSink(
        [id = std::move(id), previous = previous_](engine::LogLevel level, const std::string& line) {
          const std::string hidden = SpreadsheetLoader::HideId(line, id);
          if (*previous) {
            (*previous)(level, hidden);
            return;
          }
          // With no earlier sink to forward to, the line would be lost, so it goes to stderr with
          // a prefix for its level.
          const char* prefix = level == engine::LogLevel::Error     ? "[error] "
                               : level == engine::LogLevel::Warning ? "[warn] "
                                                                    : "";
          std::fprintf(stderr, "%s%s\n", prefix, hidden.c_str());
        });
  }
  ~IdHidingLog() { engine::Log::SetSink(std::move(*previous_)); }
  // A copy would restore the sink a second time, from a box already moved out.
  IdHidingLog(const IdHidingLog&) = delete;
  IdHidingLog& operator=(const IdHidingLog&) = delete;

 private:
  std::shared_ptr<engine::Log::Sink> previous_ = std::make_shared<engine::Log::Sink>();
};

// Shared by the coroutine and the HTTP callback, so a reply that arrives after the coroutine is
// dropped still has somewhere valid to land.
struct Pending {
  bool done = false;
  engine::net::HttpResponse response;
};
}  // namespace

std::string Errors::GetErrorText(const std::string& code) {
  if (code == RequestFailed)
    return "Ошибка загрузки Google таблицы, возможно нет интернета, неверная ссылка или нет доступа к файлу";
  if (code == WrongFormat) return "Ошибка формата Google таблицы";
  if (code == NotParsed) return "Ошибка десериализации Google таблицы";
  return "error code not found";
}

// Keeps the unreserved URL characters and writes any other byte as % and two hex digits: "A b"
// becomes "A%20b", and a two-byte UTF-8 letter becomes two such groups.
std::string SpreadsheetLoader::PercentEncode(std::string_view text) {
  static const char* kHex = "0123456789ABCDEF";
  std::string out;
  // Unsigned matters: a negative char shifted right would index before kHex.
  for (unsigned char c : text) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '.' || c == '_' || c == '~';
    if (plain) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::string SpreadsheetLoader::GetUrl(const std::string& spreadsheetId, const std::string& spreadsheetName) const {
  std::string path = kRequestFormat;
  // Encoding turns braces into %7B and %7D, so an id can't bring in a "{1}" that the next
  // replacement would hit. Both placeholders must be in the format, or replace() throws.
  path.replace(path.find("{0}"), 3, PercentEncode(spreadsheetId));
  path.replace(path.find("{1}"), 3, PercentEncode(spreadsheetName));
  return host_ + path;
}

std::optional<std::string> SpreadsheetLoader::CutJson(const std::string& response) {
  const std::string start = kResponseStart, end = kResponseEnd;
  const size_t s = response.find(start);
  // The last closing marker is taken, so a ");" inside a cell's text doesn't end the JSON early.
  const size_t e = response.rfind(end);
  if (s == std::string::npos || e == std::string::npos) return std::nullopt;
  const size_t from = s + start.size();
  // A ");" that ends before the wrapper opens leaves nothing to cut.
  if (e < from) return std::nullopt;
  // Text after the closing marker is kept: whitespace there is harmless, but anything else makes
  // the later parse fail.
  return response.substr(from, e - from) + response.substr(e + end.size());
}

std::string SpreadsheetLoader::HideId(std::string text, const std::string& id) {
  // An empty id would match at every position and the loop would never end.
  if (id.empty()) return text;
  // Request addresses carry the id percent-encoded, so both spellings are masked. The search
  // resumes behind the inserted mask and never rescans it.
  for (const std::string& form : {id, PercentEncode(id)}) {
    for (size_t at = text.find(form); at != std::string::npos; at = text.find(form, at + std::string(kHiddenId).size()))
      text.replace(at, form.size(), kHiddenId);
  }
  return text;
}

engine::Coroutine SpreadsheetLoader::Load(std::string spreadsheetId, std::string spreadsheetName, Callback callback,
                                          ErrorCallback errorCallback) const {
  std::string url = GetUrl(spreadsheetId, spreadsheetName);
  return Run(std::move(url), std::move(spreadsheetId), std::move(spreadsheetName), std::move(callback),
             std::move(errorCallback));
}

engine::Coroutine SpreadsheetLoader::Run(std::string url, std::string spreadsheetId, std::string spreadsheetName,
                                         Callback callback, ErrorCallback errorCallback) {
  IdHidingLog hiding(spreadsheetId);
  auto pending = std::make_shared<Pending>();
  engine::net::HttpRequest request;
  request.url = url;
  request.timeoutSeconds = kTimeoutSeconds;
  request.maxBodyBytes = kMaxBodyBytes;
  engine::net::Http::Get(request, [pending](const engine::net::HttpResponse& r) {
    pending->response = r;
    // Set last, because the waiting loop takes it as the sign that the response is complete.
    pending->done = true;
  });
  while (!pending->done) co_await engine::NextFrame{};

  const engine::net::HttpResponse& response = pending->response;
  if (!response.ok()) {
    if (errorCallback) errorCallback(Errors::RequestFailed);
    std::string why = std::string(engine::net::HttpErrorName(response.error));
    if (response.status) why += " " + std::to_string(response.status);
    if (!response.message.empty()) why += ": " + response.message;
    LogRed("GSImporter error:\nSpreadsheet with URL: " + HideId(url, spreadsheetId) +
           "\nfailed to load with error: " + HideId(why, spreadsheetId));
    co_return;
  }
  // A successful request can still bring a body without the wrapper, such as an HTML page, and
  // that ends here as WrongFormat.
  std::optional<std::string> text = CutJson(response.body);
  if (!text) {
    if (errorCallback) errorCallback(Errors::WrongFormat);
    LogRed(
        "GSImporter error: Responce format error\nВозможно проблемы в неправильной ссылке на документ или же в том "
        "что он не открыт для всех в интернете");
    co_return;
  }
  Spreadsheet sheet;
  try {
    // Malformed JSON and members of the wrong kind both throw types derived from json::exception,
    // so one handler covers them.
    sheet = nlohmann::json::parse(*text).get<Spreadsheet>();
  } catch (const nlohmann::json::exception& e) {
    // The exception's text can quote part of the input.
    LogRed(HideId(e.what(), spreadsheetId));
    if (errorCallback) errorCallback(Errors::NotParsed);
    LogRed("GSImporter error: Responce deserialize error");
    co_return;
  }
  // Called outside the try block, so an exception from the callback isn't reported as NotParsed.
  if (callback) callback(spreadsheetName, sheet);
}

}  // namespace GSImporter

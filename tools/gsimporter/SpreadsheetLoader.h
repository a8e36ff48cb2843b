// Loads one sheet of an online spreadsheet through the service's public query endpoint, for the
// content team's tooling: the answer is JSON wrapped in a function call, which is cut out, parsed
// and handed on, or one two-digit error code is reported. The spreadsheet id is kept out of every
// log line: the address is logged with the id hidden.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "Spreadsheet.h"
#include "engine/core/Coroutine.h"

namespace GSImporter {

struct Errors {
  static constexpr const char* RequestFailed = "01";
  static constexpr const char* WrongFormat = "02";
  static constexpr const char* NotParsed = "03";
  // The message for the person running the tooling; "error code not found" for any other code.
  static std::string GetErrorText(const std::string& code);
};

class SpreadsheetLoader {
 public:
  using Callback = std::function<void(const std::string& spreadsheetName, const Spreadsheet& sheet)>;
  using ErrorCallback = std::function<void(const std::string& code)>;

  static constexpr const char* kRequestFormat = "/spreadsheets/d/{0}/gviz/tq?tqx=out:json&sheet={1}";
  static constexpr const char* kResponseStart = "setResponse(";
  static constexpr const char* kResponseEnd = ");";
  static constexpr const char* kHiddenId = "<spreadsheet id>";
  static constexpr double kTimeoutSeconds = 30;
  static constexpr size_t kMaxBodyBytes = 32u << 20;

  // `host` is the endpoint's scheme and host, e.g. "https://sheets.example"; no trailing slash.
  explicit SpreadsheetLoader(std::string host) : host_(std::move(host)) {}

  // The request address: the id and the sheet name percent-encoded.
  std::string GetUrl(const std::string& spreadsheetId, const std::string& spreadsheetName) const;

  // The sequence to run on a component (StartCoroutine). Calls `callback` or `errorCallback`
  // (when given) at most once, on the main thread; every failure also logs one or two red lines.
  // While it runs, the id is hidden in every log line of the process: one load at a time.
  engine::Coroutine Load(std::string spreadsheetId, std::string spreadsheetName, Callback callback,
                         ErrorCallback errorCallback) const;

  // Everything a name needs in a query or a path segment: all but letters, digits and "-._~".
  static std::string PercentEncode(std::string_view text);
  // The JSON inside the wrapper: between the first "setResponse(" and the last ");", followed by
  // whatever came after that ");". Nothing when either is missing or the ");" comes first.
  static std::optional<std::string> CutJson(const std::string& response);
  // `text` with every occurrence of `id` (as it is and percent-encoded) replaced by kHiddenId.
  static std::string HideId(std::string text, const std::string& id);

 private:
  static engine::Coroutine Run(std::string url, std::string spreadsheetId, std::string spreadsheetName,
                               Callback callback, ErrorCallback errorCallback);

  std::string host_;
};

}  // namespace GSImporter

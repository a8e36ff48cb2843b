/*
 * Turns written fault rules into an ordered list and tells which fault, if any, applies to a
 * request. Rules given as text and rules read from a JSON file both pass through AddRule, so one
 * parser decides what is valid. Find walks the list from the front, so a narrow rule has to be
 * added before a broad one that covers the same path.
 */
#include "Faults.h"

#include <array>
#include <fstream>
#include <utility>

#include <nlohmann/json.hpp>

namespace content_server {
namespace {
constexpr std::array<std::pair<Fault, std::string_view>, 12> kNames{{
    {Fault::NotFound, "404"},
    {Fault::ServerError, "500"},
    {Fault::Stall, "stall"},
    {Fault::Drip, "drip"},
    {Fault::Empty, "empty"},
    {Fault::Truncated, "truncated"},
    {Fault::BrokenJson, "broken-json"},
    {Fault::UnknownEnums, "unknown-enums"},
    {Fault::BadBannerType, "bad-banner-type"},
    {Fault::Html, "html"},
    {Fault::Huge, "huge"},
    {Fault::Redirect, "redirect"},
}};

bool Matches(const std::string& pattern, const std::string& value) {
  if (!pattern.empty() && pattern.back() == '*')
    return value.compare(0, pattern.size() - 1, pattern, 0, pattern.size() - 1) == 0;
  return pattern == value;
}
}  // namespace

std::optional<Fault> ParseFault(std::string_view name) {
  for (auto [f, n] : kNames)
    if (n == name) return f;
  return std::nullopt;
}

std::string_view FaultName(Fault f) {
  for (auto [x, n] : kNames)
    if (x == f) return n;
  return "?";
}

bool FaultTable::AddRule(const std::string& rule, std::string& error) {
  // First colon and last equals sign, so the path may hold both: "sheets:/q?sheet=A=stall" splits
  // into sheets, /q?sheet=A and stall.
  size_t colon = rule.find(':'), eq = rule.rfind('=');
  if (colon == std::string::npos || eq == std::string::npos || eq < colon) {
    error = "a fault is HOST:PATH=FAULT, not '" + rule + "'";
    return false;
  }
  auto fault = ParseFault(rule.substr(eq + 1));
  if (!fault) {
    error = "no fault '" + rule.substr(eq + 1) + "'";
    return false;
  }
  rules_.push_back({rule.substr(0, colon), rule.substr(colon + 1, eq - colon - 1), *fault});
  return true;
}

bool FaultTable::LoadFile(const std::string& file, std::string& error) {
  std::ifstream in(file);
  // With exceptions off, a missing or malformed file gives a discarded value, which the check
  // below reports.
  nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  if (j.is_discarded() || !j.is_object() || !j.contains("faults") || !j["faults"].is_array()) {
    error = file + ": not {\"faults\": [...]}";
    return false;
  }
  for (const auto& r : j["faults"]) {
    if (!r.is_object() || !r.value("host", nlohmann::json()).is_string() ||
        !r.value("path", nlohmann::json()).is_string() || !r.value("fault", nlohmann::json()).is_string()) {
      error = file + ": a rule needs host, path and fault texts: " + r.dump();
      return false;
    }
    // Rules added before a bad one stay in the table when loading fails.
    if (!AddRule(
            r["host"].get<std::string>() + ":" + r["path"].get<std::string>() + "=" + r["fault"].get<std::string>(),
            error))
      return false;
  }
  return true;
}

std::optional<Fault> FaultTable::Find(const std::string& host, const std::string& path) const {
  for (const auto& r : rules_)
    if ((r.host == "*" || r.host == host) && Matches(r.path, path)) return r.fault;
  return std::nullopt;
}

}  // namespace content_server

/*
 * Turns user property ids and event parameter values into the text that analytics shows or sends.
 */
#include <charconv>
#include <cstdio>

#include "analytics/core/IAnalyticsService.h"

namespace Analytics {

// An id with no entry in the name table falls back to its number, so a cast 5 gives "5".
std::string PropertyName(AnalyticsUserPropertyId id) {
  if (auto name = Common::Utils::StringEnumConverter::NameOf(id)) return std::string(*name);
  return std::to_string(static_cast<int>(id));
}

namespace {
// With no precision given, to_chars writes the shortest text that reads back as the same F. Float
// 0.1f therefore gives "0.1"; widened to double first, it would give 0.10000000149011612.
template <typename F>
std::string Shortest(F v) {
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, end) : std::string();
}
}  // namespace

std::string ValueText(const AnalyticsValue& value) {
  struct Visitor {
    std::string operator()(std::monostate) const { return ""; }
    std::string operator()(const std::string& s) const { return s; }
    std::string operator()(double d) const { return Shortest(d); }
    std::string operator()(float f) const { return Shortest(f); }
    std::string operator()(int64_t i) const { return std::to_string(i); }
    std::string operator()(int32_t i) const { return std::to_string(i); }
    std::string operator()(bool b) const { return b ? "True" : "False"; }
  };
  return std::visit(Visitor{}, value);
}

}  // namespace Analytics

/*
 * Sends each line either to the sink or to stderr, under one mutex that also guards the settings.
 * The sink and the time source are called with that mutex held, so neither may call back into
 * Write or the setters.
 */
#include "engine/core/Log.h"

#include <cmath>
#include <cstdio>
#include <mutex>
#include <utility>

namespace engine {
namespace {
std::mutex g_mutex;
Log::Sink g_sink;
bool g_quiet = false;
Log::TimeSource g_time;

std::string TimePrefix() {
  if (!g_time) return {};
  double t = g_time();
  // A NaN or infinite reading is printed as 0.000.
  if (!std::isfinite(t)) t = 0;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3f ", t);
  return buf;
}
}  // namespace

void Log::Write(LogLevel level, const std::string& line) {
  std::lock_guard lock(g_mutex);
  std::string time = TimePrefix();
  if (g_sink) {
    g_sink(level, time.empty() ? line : time + line);
    return;
  }
  // Quiet drops only Info lines bound for stderr; a sink has already received them above.
  if (g_quiet && level == LogLevel::Info) return;
  const char* prefix = level == LogLevel::Error ? "[error] " : level == LogLevel::Warning ? "[warn] " : "";
  std::fprintf(stderr, "%s%s%s\n", time.c_str(), prefix, line.c_str());
}

Log::Sink Log::SetSink(Sink sink) {
  std::lock_guard lock(g_mutex);
  std::swap(g_sink, sink);
  return sink;
}

std::string Log::Echo(const std::string& text, size_t maxChars, bool escapeSpaces) {
  static const char kHex[] = "0123456789abcdef";
  const unsigned char lowest = escapeSpaces ? 0x21 : 0x20;
  std::string out;
  for (unsigned char c : text) {
    // Checked before each byte, so an escape may overrun the limit: "abc" plus a newline with
    // maxChars 4 gives the 7 characters abc\x0a.
    if (out.size() >= maxChars) return out + "...";
    if (c >= lowest && c < 0x7f) {
      out += static_cast<char>(c);
    } else {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

void Log::SetTimeSource(TimeSource source) {
  std::lock_guard lock(g_mutex);
  g_time = std::move(source);
}

void Log::SetQuiet(bool quiet) {
  std::lock_guard lock(g_mutex);
  g_quiet = quiet;
}

}  // namespace engine

#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>
#include <utility>

namespace engine {
namespace {
std::mutex g_mutex;
Log::Sink g_sink;
bool g_quiet = false;
}  // namespace

void Log::Write(LogLevel level, const std::string& line) {
  std::lock_guard lock(g_mutex);
  if (g_sink) {
    g_sink(level, line);
    return;
  }
  if (g_quiet && level == LogLevel::Info) return;
  const char* prefix = level == LogLevel::Error ? "[error] " : level == LogLevel::Warning ? "[warn] " : "";
  std::fprintf(stderr, "%s%s\n", prefix, line.c_str());
}

Log::Sink Log::SetSink(Sink sink) {
  std::lock_guard lock(g_mutex);
  std::swap(g_sink, sink);
  return sink;
}

void Log::SetQuiet(bool quiet) {
  std::lock_guard lock(g_mutex);
  g_quiet = quiet;
}

}  // namespace engine

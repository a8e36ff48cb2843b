// The engine's own log: stderr plus an optional sink (tests capture lines through it).
#pragma once
#include <cstddef>
#include <functional>
#include <string>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
 public:
  static void Info(const std::string& line) { Write(LogLevel::Info, line); }
  static void Warning(const std::string& line) { Write(LogLevel::Warning, line); }
  static void Error(const std::string& line) { Write(LogLevel::Error, line); }
  static void Write(LogLevel level, const std::string& line);
  using Sink = std::function<void(LogLevel, const std::string&)>;
  // Replaces the sink and hands back the one it replaced, so a capture can put it back; an empty
  // function restores stderr.
  static Sink SetSink(Sink sink);
  static void SetQuiet(bool quiet);
  // With a clock, every line starts with its reading in seconds, three decimals ("12.345 "), so a
  // run's timings can be read from its log; an empty function drops the prefix.
  using TimeSource = std::function<double()>;
  static void SetTimeSource(TimeSource source);
  // Outside text (a script line, a URL) as a short one-line echo: bytes outside printable ASCII
  // become \xNN and the text is cut at `maxChars` ("..." then), so a binary file can't flood the log.
  static std::string Echo(const std::string& text, size_t maxChars, bool escapeSpaces = false);
};

}  // namespace engine

// The engine's own log: stderr plus an optional sink (tests capture lines through it).
#pragma once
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
  // Replaces the sink; an empty function restores stderr.
  static void SetSink(std::function<void(LogLevel, const std::string&)> sink);
  static void SetQuiet(bool quiet);
};

}  // namespace engine

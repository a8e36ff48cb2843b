// Records the engine's log lines while alive, so a test can check what was reported; the sink that
// was there before comes back when it goes.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace test_support {

class LogCapture {
 public:
  // Lines below `least` are dropped: a fixture that checks warnings need not wade through info.
  explicit LogCapture(engine::LogLevel least = engine::LogLevel::Info)
      : previous_(engine::Log::SetSink([this, least](engine::LogLevel level, const std::string& line) {
          if (level < least) return;
          lines_.push_back(line);
          levels_.push_back(level);
        })) {}
  ~LogCapture() { engine::Log::SetSink(std::move(previous_)); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& Lines() const { return lines_; }
  const std::vector<engine::LogLevel>& Levels() const { return levels_; }  // one per line
  // Every line, each ending in a newline: for failure messages.
  std::string Text() const {
    std::string all;
    for (const auto& l : lines_) all += l + "\n";
    return all;
  }
  bool Contains(std::string_view text) const { return Count(text) > 0; }
  // Lines that hold `text`.
  int Count(std::string_view text) const {
    int n = 0;
    for (const auto& l : lines_) n += l.find(text) != std::string::npos ? 1 : 0;
    return n;
  }

  // Used like the list of lines.
  size_t size() const { return lines_.size(); }
  bool empty() const { return lines_.empty(); }
  const std::string& operator[](size_t i) const { return lines_[i]; }
  const std::string& front() const { return lines_.front(); }
  const std::string& back() const { return lines_.back(); }
  auto begin() const { return lines_.begin(); }
  auto end() const { return lines_.end(); }
  void clear() {
    lines_.clear();
    levels_.clear();
  }

 private:
  std::vector<std::string> lines_;
  std::vector<engine::LogLevel> levels_;
  engine::Log::Sink previous_;
};

}  // namespace test_support

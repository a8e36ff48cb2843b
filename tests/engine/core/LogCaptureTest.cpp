/*
 * Exercises the log capture helper on its own: filtering by level, searching the recorded lines,
 * and standing in for the current sink for the length of a scope.
 */
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Log;
using engine::LogLevel;
using test_support::LogCapture;

TEST(LogCapture, KeepsLinesFromItsLevelUpWithTheirLevels) {
  LogCapture log(LogLevel::Warning);
  Log::Info("chatter");
  Log::Warning("odd size 3");
  Log::Error("no file, size 3");
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{"odd size 3", "no file, size 3"}));
  EXPECT_EQ(log.Levels(), (std::vector<LogLevel>{LogLevel::Warning, LogLevel::Error}));
  // Both kept lines contain this text, so the count runs over all lines and not just one.
  EXPECT_EQ(log.Count("size 3"), 2);
  EXPECT_TRUE(log.Contains("no file"));
  EXPECT_FALSE(log.Contains("chatter"));
  log.clear();
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(log.Levels().empty());
}

// Captures nest: the inner one takes the lines while it lives, then each gives back what it replaced.
TEST(LogCapture, NestedCapturesHandBackTheSinkTheyReplaced) {
  std::vector<std::string> own;
  Log::SetSink([&own](LogLevel, const std::string& line) { own.push_back(line); });
  {
    LogCapture outer;
    Log::Info("a");
    {
      LogCapture inner;
      Log::Info("b");
      EXPECT_EQ(inner.Lines(), (std::vector<std::string>{"b"}));
    }
    Log::Info("c");
    EXPECT_EQ(outer.Lines(), (std::vector<std::string>{"a", "c"}));
  }
  Log::Info("d");
  // The sink holds the local own by reference, so it has to be taken out before the test returns.
  Log::SetSink({});
  EXPECT_EQ(own, (std::vector<std::string>{"d"}));
}

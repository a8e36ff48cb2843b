// A fresh world stepped at the headless rate, with the warning and error lines logged meanwhile.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace app_test {

class AppWorldFixture : public ::testing::Test {
 protected:
  static constexpr double kStep = 1.0 / 60;

  AppWorldFixture() {
    engine::Log::SetSink([this](engine::LogLevel level, const std::string& line) {
      if (level != engine::LogLevel::Info) problems.push_back(line);
    });
  }
  ~AppWorldFixture() override { engine::Log::SetSink({}); }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.Step(kStep);
  }
  bool Logged(const std::string& text) const {
    for (const auto& l : problems)
      if (l.find(text) != std::string::npos) return true;
    return false;
  }

  std::vector<std::string> problems;
  engine::World world;
};

}  // namespace app_test

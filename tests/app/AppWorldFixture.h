// A fresh world stepped at the headless rate, with the warning and error lines logged meanwhile.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "support/LogCapture.h"

namespace app_test {

class AppWorldFixture : public ::testing::Test {
 protected:
  static constexpr double kStep = 1.0 / 60;

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.Step(kStep);
  }
  bool Logged(const std::string& text) const { return problems.Contains(text); }

  test_support::LogCapture problems{engine::LogLevel::Warning};
  engine::World world;
};

}  // namespace app_test

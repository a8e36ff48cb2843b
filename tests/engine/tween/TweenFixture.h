// A fresh world stepped at the headless rate, an object to animate, and the log lines written.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "support/LogCapture.h"

namespace tween_fixture {

using namespace engine;

constexpr double kStep = 1.0 / 60;

class TweenFixture : public ::testing::Test {
 protected:
  TweenFixture() {
    go = world.CreateGameObject("target");
    tr = go->transform();
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.Step(kStep);
  }
  bool Logged(const std::string& text) const { return logs.Contains(text); }

  test_support::LogCapture logs;
  World world;
  GameObject* go = nullptr;
  Transform* tr = nullptr;
};

}  // namespace tween_fixture

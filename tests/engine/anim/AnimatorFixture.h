// A fresh world stepped at the headless rate, a character with an arm and a face sprite, a
// receiver that records the animation events it gets, and the log lines written.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "support/LogCapture.h"

namespace anim_fixture {

using namespace engine;

constexpr float kStep = 1.0f / 60;

// Answers the events the colouring flow uses and records every call in order.
class FlowReceiver : public Component, public AnimationEventReceiver {
 public:
  FlowReceiver() {
    for (const char* name : {"StartColoring", "ShowHub", "TrickComplete", "Mark"})
      OnAnimationEvent(name, [this](const AnimationEvent& e) { calls.push_back(e.function); });
    OnAnimationEvent("PlaySFX",
                     [this](const AnimationEvent& e) { calls.push_back("PlaySFX(" + e.stringParameter + ")"); });
  }
  std::vector<std::string> calls;
  int Count(const std::string& name) const {
    int n = 0;
    for (const auto& c : calls) n += c == name ? 1 : 0;
    return n;
  }
};

class AnimatorFixture : public ::testing::Test {
 protected:
  AnimatorFixture() {
    hero = world.CreateGameObject("Hero");
    body = world.CreateGameObject("Body", hero->transform());
    arm = world.CreateGameObject("Arm", body->transform());
    arm->transform()->SetLocalPosition({1, 2, 0});
    armSprite = arm->AddComponent<SpriteRenderer>();
    receiver = hero->AddComponent<FlowReceiver>();
    animator = hero->AddComponent<Animator>();
  }

  // Parses `text` as a controller and gives it to the animator.
  std::shared_ptr<AnimatorController> Use(const std::string& text) {
    auto c = AnimatorController::FromJson(nlohmann::json::parse(text), "test");
    animator->SetController(c);
    return c;
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.Step(kStep);
  }
  // Steps until `seconds` of game time have passed (rounded to whole frames).
  void StepSeconds(float seconds) { Step(static_cast<int>(seconds / kStep + 0.5f)); }
  int Logged(const std::string& text) const { return logs.Count(text); }
  Vec3 ArmPos() const { return arm->transform()->localPosition(); }

  test_support::LogCapture logs;
  World world;
  GameObject* hero = nullptr;
  GameObject* body = nullptr;
  GameObject* arm = nullptr;
  SpriteRenderer* armSprite = nullptr;
  FlowReceiver* receiver = nullptr;
  Animator* animator = nullptr;
};

}  // namespace anim_fixture

// A bare world with the colouring scene's hint controller template and hinted objects of our own:
// each target says when it may be hinted and raises its action when a test tells it to. No
// container and no voice manager: the hint voices are read from the log.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/tutorial/ITutorialObject.h"
#include "game/tutorial/SceneHints.h"
#include "game/tutorial/TutorialController.h"
#include "game/tutorial/TutorialObjects.h"
#include "game/tutorial/TutorialTemplates.h"
#include "game/tutorial/Tutors.h"
#include "support/LogCapture.h"

namespace tutorial_test {

using namespace Common::Tutorial;
using engine::GameObject;
using engine::Vec3;

constexpr double kFrame = 1.0 / 60;
constexpr const char* kVoiceLine = "Tutorial: hint voice '";

class FakeTarget : public engine::Component, public ITutorialObject {
 public:
  bool available = true;
  engine::Transform* target = nullptr;  // else the object itself
  bool IsAvailable() const override { return available; }
  engine::Transform* TutorialTarget() const override { return target ? target : transform(); }
  void Act() { OnTutorAction.Invoke(); }
};

class TutorialFixture : public ::testing::Test {
 protected:
  void SetUp() override { NewWorld(); }
  void TearDown() override { world.reset(); }

  // A fresh world with a fresh controller, for each case of a table; the log is read from here on.
  void NewWorld() {
    controller = nullptr;
    world.reset();
    world = std::make_unique<engine::World>();
    GameObject* root = game::ColoringTutorialControllerTemplate().Build(nullptr);
    controller = root->GetComponent<TutorialController>();
    ASSERT_NE(controller, nullptr);
    mark_ = logs.size();
  }

  // An object with a target and a hint of kind T, enabled once wired.
  template <typename T>
  T* Hint(const std::string& name, Vec3 at = {0, 1, 0}, float delay = 7) {
    GameObject* go = world->CreateGameObject(name);
    go->SetActive(false);
    go->transform()->SetPosition(at);
    go->AddComponent<FakeTarget>();
    T* hint = go->AddComponent<T>();
    hint->Construct(controller, nullptr);
    hint->_showDelayTime = delay;
    go->SetActive(true);
    return hint;
  }
  static FakeTarget* TargetOf(AbstractTutorialObject* hint) { return hint->gameObject()->GetComponent<FakeTarget>(); }

  void Step(double dt = kFrame) { world->Step(dt); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Step();
  }
  void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
  double Now() { return world->clock().time(); }

  // The voice keys logged so far.
  std::vector<std::string> Voices() const {
    std::vector<std::string> out;
    for (size_t i = mark_; i < logs.size(); ++i) {
      const std::string& line = logs[i];
      const size_t at = line.find(kVoiceLine);
      if (at == std::string::npos) continue;
      const size_t from = at + std::string(kVoiceLine).size();
      out.push_back(line.substr(from, line.find('\'', from) - from));
    }
    return out;
  }

  test_support::LogCapture logs;
  std::unique_ptr<engine::World> world;
  TutorialController* controller = nullptr;

 private:
  size_t mark_ = 0;
};

}  // namespace tutorial_test

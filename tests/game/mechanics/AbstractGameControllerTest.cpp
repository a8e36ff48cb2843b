/*
 * Drives a small game through its states and compares the exact order of hooks and events.
 * RecordingGame overrides the hooks and subscribes to the events, writing both into one list. The
 * world's first step moves the game through init and start, while direct ChangeGameState calls try
 * ending, repeating and going back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/mechanics/AbstractGameController.h"

namespace {
using GameMechanicsStorage::AbstractGameController;
using GameMechanicsStorage::GameState;

// Records hooks and events in one list so their order shows.
class RecordingGame : public AbstractGameController {
 public:
  std::vector<std::string> calls;
  bool endInsideStart = false;
  void Awake() override {
    AbstractGameController::Awake();
    OnInitGame += [this] { calls.push_back("OnInitGame"); };
    OnStartGame += [this] { calls.push_back("OnStartGame"); };
    OnEndGame += [this] { calls.push_back("OnEndGame"); };
  }
  void InitGame() override { calls.push_back("InitGame"); }
  void StartGame() override {
    // Notes the state as seen from inside the hook: "StartGame:2" means it was already start when
    // the hook ran.
    calls.push_back("StartGame:" + std::to_string(static_cast<int>(CurrentGameState())));
    if (endInsideStart) ChangeGameState(GameState::end);
  }
  void EndGame() override { calls.push_back("EndGame"); }
};

using Calls = std::vector<std::string>;

TEST(AbstractGameControllerTest, TheFirstFrameInitialisesAndStartsWithTheNewStateAlreadySet) {
  engine::World world;
  auto* game = world.CreateGameObject("game")->AddComponent<RecordingGame>();
  EXPECT_EQ(game->CurrentGameState(), GameState::none);
  world.Step(1.0 / 60);
  world.Step(1.0 / 60);
  EXPECT_EQ(game->CurrentGameState(), GameState::start);
  EXPECT_EQ(game->calls, (Calls{"InitGame", "OnInitGame", "StartGame:2", "OnStartGame"}));
}

TEST(AbstractGameControllerTest, StatesOnlyMoveForwardAndEachStepRunsOnce) {
  engine::World world;
  auto* game = world.CreateGameObject("game")->AddComponent<RecordingGame>();
  world.Step(1.0 / 60);
  // Drops the entries of the first frame, so the list shows just what the five calls below cause.
  game->calls.clear();
  game->ChangeGameState(GameState::end);
  game->ChangeGameState(GameState::end);
  game->ChangeGameState(GameState::start);
  game->ChangeGameState(GameState::init);
  game->ChangeGameState(GameState::none);
  EXPECT_EQ(game->CurrentGameState(), GameState::end);
  EXPECT_EQ(game->calls, (Calls{"EndGame", "OnEndGame"}));
}

TEST(AbstractGameControllerTest, EndingInsideStartRunsTheEndStepBeforeTheStartEvent) {
  engine::World world;
  auto* game = world.CreateGameObject("game")->AddComponent<RecordingGame>();
  game->endInsideStart = true;
  world.Step(1.0 / 60);
  // The change made inside StartGame runs to its end before that hook returns, so OnStartGame
  // comes last, when the state is already end.
  EXPECT_EQ(game->calls, (Calls{"InitGame", "OnInitGame", "StartGame:2", "EndGame", "OnEndGame", "OnStartGame"}));
  EXPECT_EQ(game->CurrentGameState(), GameState::end);
}

TEST(AbstractGameControllerTest, AStepMaySkipAheadButNeverComesBack) {
  engine::World world;
  auto* game = world.CreateGameObject("game")->AddComponent<RecordingGame>();
  // Awake has subscribed the events by now, so the end is recorded. The first frame's init and
  // start would then be steps back and are ignored.
  game->ChangeGameState(GameState::end);  // before the first frame
  world.Step(1.0 / 60);
  EXPECT_EQ(game->calls, (Calls{"EndGame", "OnEndGame"}));
}

}  // namespace

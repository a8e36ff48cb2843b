#include <gtest/gtest.h>

#include <vector>

#include "app/scenes/AbstractGameplaySceneController.h"
#include "engine/core/World.h"

using Common::Scenes::GameState;

namespace {
constexpr GameState kNone = static_cast<GameState>(0);

class Controller : public AbstractGameplaySceneController {
 public:
  std::vector<std::string> calls;
  void Init() override { calls.push_back("Init"); }
  void Gameplay() override { calls.push_back("Gameplay"); }
  void Loose() override { calls.push_back("Loose"); }
  void Win() override { calls.push_back("Win"); }
};
}  // namespace

TEST(GameState, TransitionTable) {
  struct Row {
    GameState from;
    std::vector<GameState> accepted;
  };
  const std::vector<Row> table = {
      {kNone, {GameState::Init, GameState::Gameplay, GameState::Loose, GameState::Win}},
      {GameState::Init, {GameState::Gameplay, GameState::Loose, GameState::Win}},
      {GameState::Gameplay, {GameState::Loose, GameState::Win}},
      {GameState::Loose, {GameState::Gameplay}},
      {GameState::Win, {}},
  };
  for (const Row& row : table)
    for (GameState to : {GameState::Init, GameState::Gameplay, GameState::Loose, GameState::Win}) {
      bool expected = std::find(row.accepted.begin(), row.accepted.end(), to) != row.accepted.end();
      EXPECT_EQ(AbstractGameplaySceneController::IsAccepted(row.from, to), expected)
          << static_cast<int>(row.from) << " -> " << static_cast<int>(to);
    }
}

TEST(GameState, EntryActionsRunBeforeTheEventAndRefusedChangesDoNothing) {
  engine::World world;
  auto* c = world.CreateGameObject("c")->AddComponent<Controller>();
  std::vector<std::string> seen;
  c->OnGameStateChange.Add([&](GameState s) { seen.push_back("event" + std::to_string(static_cast<int>(s))); });
  world.Step(1.0 / 60);                 // first update: Init then Gameplay
  c->ChangeGameState(GameState::Init);  // refused: never re-entered
  c->ChangeGameState(GameState::Loose);
  c->ChangeGameState(GameState::Win);       // refused after Loose
  c->ChangeGameState(GameState::Gameplay);  // accepted from Loose
  c->ChangeGameState(GameState::Win);
  c->ChangeGameState(GameState::Loose);  // refused after Win
  EXPECT_EQ(c->calls, (std::vector<std::string>{"Init", "Gameplay", "Loose", "Gameplay", "Win"}));
  EXPECT_EQ(seen, (std::vector<std::string>{"event1", "event2", "event3", "event2", "event4"}));
  EXPECT_EQ(c->CurrentGameState(), GameState::Win);
  bool paused = false;
  c->OnPauseStateChange.Add([&](bool p) { paused = p; });
  c->ChangePauseState(true);
  EXPECT_TRUE(paused);
  EXPECT_TRUE(c->PauseState());
}

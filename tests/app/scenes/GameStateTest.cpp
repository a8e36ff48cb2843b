/*
 * Checks the state machine of a gameplay scene: which changes it accepts, which entry methods and
 * events an accepted change sets off, and how the debug panel's win action follows the state. The
 * transition rule is tested as a plain function over every pair. The other tests put a recording
 * controller into a world, where the first step takes it through Init and Gameplay. Later changes
 * are then requested by hand and compared with the recorded lists.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/debug/IDebugGameActions.h"
#include "app/scenes/AbstractGameplaySceneController.h"
#include "engine/core/World.h"

using Common::Scenes::GameState;

namespace {
// The value before the first change, from which all four named states are accepted.
constexpr GameState kNone = static_cast<GameState>(0);

class Controller : public AbstractGameplaySceneController {
 public:
  // Entry methods in the order they ran; a refused change must add nothing.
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
  // Init is never entered again once left, Loose leads back to Gameplay only, and Win leads
  // nowhere.
  const std::vector<Row> table = {
      {kNone, {GameState::Init, GameState::Gameplay, GameState::Loose, GameState::Win}},
      {GameState::Init, {GameState::Gameplay, GameState::Loose, GameState::Win}},
      {GameState::Gameplay, {GameState::Loose, GameState::Win}},
      {GameState::Loose, {GameState::Gameplay}},
      {GameState::Win, {}},
  };
  // Five starting states times four targets give 20 pairs, so refusals are checked as well as
  // accepted changes.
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
  // Subscribed before the first step, or the events for Init and Gameplay would be missed.
  c->OnGameStateChange.Add([&](GameState s) { seen.push_back("event" + std::to_string(static_cast<int>(s))); });
  world.Step(1.0 / 60);                 // first update: Init then Gameplay
  c->ChangeGameState(GameState::Init);  // refused: never re-entered
  c->ChangeGameState(GameState::Loose);
  c->ChangeGameState(GameState::Win);       // refused after Loose
  c->ChangeGameState(GameState::Gameplay);  // accepted from Loose
  c->ChangeGameState(GameState::Win);
  c->ChangeGameState(GameState::Loose);  // refused after Win
  // Eight changes are tried, counting the two from the first step, and three are refused, which
  // leaves five entries in each list.
  EXPECT_EQ(c->calls, (std::vector<std::string>{"Init", "Gameplay", "Loose", "Gameplay", "Win"}));
  EXPECT_EQ(seen, (std::vector<std::string>{"event1", "event2", "event3", "event2", "event4"}));
  EXPECT_EQ(c->CurrentGameState(), GameState::Win);
  bool paused = false;
  c->OnPauseStateChange.Add([&](bool p) { paused = p; });
  c->ChangePauseState(true);
  EXPECT_TRUE(paused);
  EXPECT_TRUE(c->PauseState());
}

namespace {
// The debug panel's strip as the scenes see it: what is registered, and a press of it.
class RecordingStrip : public Common::Debug::IDebugGameActions {
 public:
  struct Entry {
    const void* owner;
    std::string name;
    std::function<void()> action;
  };
  // Keeps duplicates instead of replacing them, so a second registration shows up in the count of
  // entries.
  void Register(const void* owner, const std::string& name, std::function<void()> action) override {
    entries.push_back({owner, name, std::move(action)});
  }
  // Both owner and name must match. It returns straight after the erase because the iterator is no
  // longer valid then.
  void Unregister(const void* owner, const std::string& name) override {
    for (auto it = entries.begin(); it != entries.end(); ++it)
      if (it->owner == owner && it->name == name) {
        entries.erase(it);
        return;
      }
  }
  std::vector<Entry> entries;
};

class StripController : public Controller {
 public:
  // Has to be called before the first step, since the win action is registered when Init is
  // entered.
  void UseStrip(Common::Debug::IDebugGameActions* strip) { _debugPanel = strip; }
};
}  // namespace

TEST(GameState, TheDebugWinIsOfferedFromInitUntilTheWinAndWinsOnlyFromAStateBelowIt) {
  struct Case {
    const char* name;
    // Applied in order before the win action is pressed, so each case chooses the state in which
    // the press happens.
    std::vector<GameState> before;  // after the first update's Init and Gameplay
    GameState expected;
  };
  const std::vector<Case> cases = {
      {"in gameplay", {}, GameState::Win},
      {"after losing (refused)", {GameState::Loose}, GameState::Loose},
      {"lost, then playing again", {GameState::Loose, GameState::Gameplay}, GameState::Win},
  };
  for (const Case& c : cases) {
    engine::World world;
    RecordingStrip strip;
    auto* controller = world.CreateGameObject("c")->AddComponent<StripController>();
    controller->UseStrip(&strip);
    world.Step(1.0 / 60);
    controller->ChangeGameState(GameState::Init);  // refused: registered once per scene
    // An assertion that ends the test, because the lines below index the first entry.
    ASSERT_EQ(strip.entries.size(), 1u) << c.name;
    EXPECT_EQ(strip.entries[0].name, "Win");
    EXPECT_EQ(strip.entries[0].owner, controller);
    for (GameState s : c.before) controller->ChangeGameState(s);
    strip.entries[0].action();
    EXPECT_EQ(controller->CurrentGameState(), c.expected) << c.name;
    // In the refused case the scene stays in Loose and the action must still be there, since play
    // can resume and be won later.
    EXPECT_EQ(strip.entries.empty(), c.expected == GameState::Win) << c.name << ": the win takes the action away";
  }
}

// Base of every mini-game: init, start and end, only ever forward, one hook and one event per step.
// Independent of the scene controllers' game states.
#pragma once
#include <functional>
#include <map>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace GameMechanicsStorage {

enum class GameState { none = 0, init = 1, start = 2, end = 3 };

class AbstractGameController : public engine::Component {
 public:
  GameState CurrentGameState() const { return currentGameState_; }

  engine::Event<> OnInitGame;
  engine::Event<> OnStartGame;
  engine::Event<> OnEndGame;

  void Awake() override;
  // Runs once before the first update: the game is initialised, then started.
  void Start() override;

  // The only way to move the game on; a request that is not strictly forward is ignored.
  void ChangeGameState(GameState state);

  // Hooks for subclasses; calling one directly runs only the hook.
  virtual void InitGame() {}
  virtual void StartGame() {}
  virtual void EndGame() {}

 private:
  GameState currentGameState_ = GameState::none;
  std::map<GameState, std::function<void()>> _states;
};

}  // namespace GameMechanicsStorage

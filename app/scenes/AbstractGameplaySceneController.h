// Scene controller with a one-way game-state machine (Init, Gameplay, Loose, Win) and a pause flag.
#pragma once
#include <functional>
#include <map>

#include "app/scenes/AbstractSceneController.h"
#include "app/scenes/GameState.h"

class AbstractGameplaySceneController : public AbstractSceneController {
 public:
  using GameState = Common::Scenes::GameState;
  static constexpr const char* kWinActionName = "Win";

  engine::Event<GameState> OnGameStateChange;
  engine::Event<bool> OnPauseStateChange;

  GameState CurrentGameState() const { return _currentGameState; }
  bool PauseState() const { return _pauseState; }
  // True once a state was entered (a fresh controller holds no state).
  bool HasGameState() const { return static_cast<int>(_currentGameState) != 0; }

  void Awake() override;
  void Start() override;
  void Update() override;
  // The debug strip's "Win": wins unless the game is already past losing.
  void DebugWin();
  virtual void ChangeGameState(GameState next);
  virtual void ChangePauseState(bool paused);
  virtual void Init() {}
  virtual void Loose() {}
  virtual void Gameplay() {}
  virtual void Win() {}

  static bool IsAccepted(GameState current, GameState next);

 protected:
  std::map<GameState, std::function<void()>> _gameStates;

 private:
  GameState _currentGameState = static_cast<GameState>(0);
  bool _pauseState = false;
};

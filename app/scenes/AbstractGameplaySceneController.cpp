/*
 * Drives the game states: ChangeGameState asks IsAccepted, stores the new state, runs its handler
 * from _gameStates and then tells the listeners. Awake fills that table, so it has to run before
 * Start, which enters Init and then Gameplay.
 */
#include "app/scenes/AbstractGameplaySceneController.h"

#include "app/debug/IDebugGameActions.h"
#include "app/platform/AppPlatform.h"
#include "engine/core/Log.h"

using Common::Scenes::GameState;

void AbstractGameplaySceneController::Awake() {
  _gameStates[GameState::Init] = [this] {
    if (_debugPanel) _debugPanel->Register(this, kWinActionName, [this] { DebugWin(); });
    Init();
  };
  _gameStates[GameState::Gameplay] = [this] { Gameplay(); };
  _gameStates[GameState::Loose] = [this] { Loose(); };
  _gameStates[GameState::Win] = [this] {
    if (_debugPanel) _debugPanel->Unregister(this, kWinActionName);
    Win();
  };
}

void AbstractGameplaySceneController::DebugWin() {
  if (static_cast<int>(_currentGameState) <= static_cast<int>(GameState::Loose)) ChangeGameState(GameState::Win);
  engine::Log::Info(std::string("scene: the debug Win leaves the game ") +
                    (_currentGameState == GameState::Win ? "won" : "as it was"));
}

void AbstractGameplaySceneController::Start() {
  ChangeGameState(GameState::Init);
  ChangeGameState(GameState::Gameplay);
}

void AbstractGameplaySceneController::Update() {
  // The editor's End-key shortcut to win; a device never runs inside the editor.
  if (!Common::AppPlatform::IsEditor()) return;
}

// From 0 any state may be entered. After that only forward moves pass, such as Init (1) to Win
// (4), except Loose to Win; the single step back is Loose to Gameplay. Entering the current state
// again is refused.
bool AbstractGameplaySceneController::IsAccepted(GameState current, GameState next) {
  int c = static_cast<int>(current), n = static_cast<int>(next);
  if (c == 0 || c < n) return !(current == GameState::Loose && next == GameState::Win);
  return current == GameState::Loose && next == GameState::Gameplay;
}

void AbstractGameplaySceneController::ChangeGameState(GameState next) {
  if (!IsAccepted(_currentGameState, next)) return;
  // Stored before the handler runs, so a change made inside the handler is judged from the new
  // state; that inner change's event then goes out before this one's.
  _currentGameState = next;
  auto it = _gameStates.find(next);
  if (it != _gameStates.end() && it->second) it->second();
  OnGameStateChange.Invoke(next);
}

void AbstractGameplaySceneController::ChangePauseState(bool paused) {
  _pauseState = paused;
  OnPauseStateChange.Invoke(paused);
}

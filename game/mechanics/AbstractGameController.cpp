#include "game/mechanics/AbstractGameController.h"

namespace GameMechanicsStorage {

void AbstractGameController::Awake() {
  _states = {
      {GameState::init,
       [this] {
         InitGame();
         OnInitGame.Invoke();
       }},
      {GameState::start,
       [this] {
         StartGame();
         OnStartGame.Invoke();
       }},
      {GameState::end,
       [this] {
         EndGame();
         OnEndGame.Invoke();
       }},
  };
}

void AbstractGameController::Start() {
  ChangeGameState(GameState::init);
  ChangeGameState(GameState::start);
}

void AbstractGameController::ChangeGameState(GameState state) {
  if (static_cast<int>(currentGameState_) >= static_cast<int>(state)) return;
  auto step = _states.find(state);
  if (step == _states.end()) return;
  // The new state holds while the hook and the observers run, so a hook may move on again.
  currentGameState_ = state;
  step->second();
}

}  // namespace GameMechanicsStorage

/*
 * Counts cut fruits and steers the throwing by that count: a cut short of the goal restarts the
 * launcher's timing, and the tenth stops launcher and swipe and ends the game. InitGame prepares
 * the launcher and has to run before StartGame.
 */
#include "game/mechanics/fruitslice/FruitSliceDemoController.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "game/mechanics/fruitslice/FruitSliceLauncher.h"
#include "game/mechanics/fruitslice/FruitSliceSwipeController.h"

namespace Games::FruitSlice {

void FruitSliceDemoController::InitGame() {
  if (fruitLauncher) fruitLauncher->Initialize(this, nullptr);
  if (_swypeController) _swypeController->Initialize(_mainCamera);
}

void FruitSliceDemoController::StartGame() {
  if (fruitLauncher) fruitLauncher->StartLaucher(kStartDelay);
}

void FruitSliceDemoController::EndGame() { engine::Log::Info("FruitSlice: all fruits cut, the game is over"); }

void FruitSliceDemoController::FruitCutted() {
  // The clamp holds the count at ten, so a further cut logs 10 of 10 again and takes the winning
  // branch.
  _currentFruitCuts = std::clamp(_currentFruitCuts + 1, 0, FRUITS_CUTS_COUNT_TO_WIN);
  engine::Log::Info("FruitSlice: cut " + std::to_string(_currentFruitCuts) + " of " +
                    std::to_string(FRUITS_CUTS_COUNT_TO_WIN));
  // Stops the running loop first, so its next throw does not come on top of the one booked below.
  if (fruitLauncher) fruitLauncher->StopLaucher();
  if (_currentFruitCuts >= FRUITS_CUTS_COUNT_TO_WIN) {
    if (_swypeController) _swypeController->StopSwype();
    // Through the state, so the end runs once however many fruits are still tapped.
    ChangeGameState(GameMechanicsStorage::GameState::end);
    return;
  }
  if (!fruitLauncher) return;
  fruitLauncher->LauchFruit(kNextFruitDelay);
  fruitLauncher->StartLaucher(fruitLauncher->LauchTime());
}

}  // namespace Games::FruitSlice

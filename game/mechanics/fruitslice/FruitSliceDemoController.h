// The fruit-slicing demo: fruits are thrown until ten are cut; then the throwing and the swipe stop
// and the game ends.
#pragma once
#include "game/mechanics/AbstractGameController.h"
#include "game/mechanics/fruitslice/IFruitSliceController.h"

namespace engine {
class Camera;
}

namespace Games::FruitSlice {

class FruitSliceLauncher;
class FruitSliceSwipeController;

class FruitSliceDemoController : public GameMechanicsStorage::AbstractGameController, public IFruitSliceController {
 public:
  static constexpr int FRUITS_CUTS_COUNT_TO_WIN = 10;
  static constexpr float kStartDelay = 0.5f;
  // A fruit follows each cut after this long.
  static constexpr float kNextFruitDelay = 1.0f;

  engine::Camera* _mainCamera = nullptr;
  FruitSliceLauncher* fruitLauncher = nullptr;
  FruitSliceSwipeController* _swypeController = nullptr;

  int CurrentFruitCuts() const { return _currentFruitCuts; }

  void InitGame() override;
  void StartGame() override;
  void EndGame() override;
  void FruitCutted() override;

 private:
  int _currentFruitCuts = 0;
};

}  // namespace Games::FruitSlice

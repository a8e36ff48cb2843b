// The connect-the-dots demo: one figure, shown in at the start; the game ends when it is done.
// Keys for trying it out: Q or Space shows the figure again, W stops the drawing, E turns it on.
#pragma once
#include "game/mechanics/AbstractGameController.h"

namespace GameMechanicsStorage::PointsConnection {

class PointsConnectionSet;

class PointsConnectionDemoController : public AbstractGameController {
 public:
  PointsConnectionSet* _pointsConnectionSet = nullptr;

  void StartGame() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnSetCompleted();
};

}  // namespace GameMechanicsStorage::PointsConnection

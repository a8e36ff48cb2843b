/*
 * Runs one figure from its first showing to the end of the game. Starting subscribes to the
 * figure's events under this controller as owner, and completion or destruction removes them by
 * that same owner.
 */
#include "game/mechanics/pointsconnection/PointsConnectionDemoController.h"

#include "engine/input/Input.h"
#include "game/mechanics/pointsconnection/PointsConnectionSet.h"

namespace GameMechanicsStorage::PointsConnection {

void PointsConnectionDemoController::StartGame() {
  if (!_pointsConnectionSet) return;
  // Subscribed before the stroking starts, so a completion can't be missed.
  _pointsConnectionSet->OnSetCompleted.Add([this] { OnSetCompleted(); }, this);
  _pointsConnectionSet->OnSegmentConnected.Add([] {}, this);
  _pointsConnectionSet->StartStroking(true);
}

void PointsConnectionDemoController::OnSetCompleted() {
  // Unsubscribed before the state changes, so finishing a figure replayed with the keys doesn't
  // end the game again.
  _pointsConnectionSet->OnSetCompleted.RemoveOwner(this);
  _pointsConnectionSet->OnSegmentConnected.RemoveOwner(this);
  ChangeGameState(GameState::end);
}

void PointsConnectionDemoController::Update() {
  if (!_pointsConnectionSet) return;
  using engine::Input;
  using engine::KeyCode;
  if (Input::GetKeyDown(KeyCode::Q) || Input::GetKeyDown(KeyCode::Space)) _pointsConnectionSet->StartStroking(true);
  if (Input::GetKeyDown(KeyCode::W)) _pointsConnectionSet->StopStroking();
  if (Input::GetKeyDown(KeyCode::E)) _pointsConnectionSet->ContinueStroking();
}

void PointsConnectionDemoController::OnDestroy() {
  if (!_pointsConnectionSet) return;
  // The handlers hold `this`, so they must not stay in the set after the controller is gone.
  _pointsConnectionSet->OnSetCompleted.RemoveOwner(this);
  _pointsConnectionSet->OnSegmentConnected.RemoveOwner(this);
}

}  // namespace GameMechanicsStorage::PointsConnection

// One dot of a connect-the-dots figure: it scales and recolours itself per state, pulses while it
// waits to be reached, and owns the line that stretches from it to the finger or the next dot.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Vec3.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "game/mechanics/pointsconnection/PointsConnectionSegmentState.h"

class UniversalSprite;

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace GameMechanicsStorage::PointsConnection {

class PointsConnectionSet;

class AbstractPointsConnectionSegment : public engine::Component {
 public:
  engine::Transform* _parentSprite = nullptr;
  UniversalSprite* _inner = nullptr;
  UniversalSprite* _outline = nullptr;
  engine::GameObject* _dottedLine = nullptr;

  engine::Transform* ParentSprite() const { return _parentSprite; }
  engine::GameObject* DottedLine() const { return _dottedLine; }
  void SetDottedLine(engine::GameObject* line) { _dottedLine = line; }
  PointsConnectionSegmentState GetState() const { return _currentState; }
  bool IsConnected() const { return _connected; }

  void Init(PointsConnectionSet* set);
  // Collapses the line of a dot that is not connected, then changes the state if it differs.
  void RefreshState(PointsConnectionSegmentState state, float time);
  virtual void SetState(PointsConnectionSegmentState state, float time);
  // The line's length in hundredths of a world unit; 0 hides it.
  virtual void SetLineLength(float length) = 0;
  // The line reaches from the dot to `targetPos` (world).
  virtual void SetTarget(engine::Vec3 targetPos) = 0;

  void StartPulse();
  void StopPulse();
  bool IsPulsing() const { return _pulseTween.IsActive(); }
  // Fixes the line on `connectEnd`.
  void Connect(AbstractPointsConnectionSegment* connectEnd);
  void SetConnected();
  void SetWaitingConnect();
  void DisableLine() { SetLineLength(0); }

  void OnDestroy() override;

 protected:
  PointsConnectionSet* _pointsConnectionSet = nullptr;
  engine::tween::Tween _animation;
  PointsConnectionSegmentState _currentState = PointsConnectionSegmentState::None;
  bool _connected = false;
  engine::tween::Sequence _pulseTween;
};

}  // namespace GameMechanicsStorage::PointsConnection

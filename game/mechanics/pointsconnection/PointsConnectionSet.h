// One connect-the-dots figure: the dots pop in one after another, the next dot to reach pulses, a
// line follows the finger from the last reached dot, and touching the next dot fixes the line and
// moves on. The figure ends on its last dot, or back on its first when it is circled.
#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Vec3.h"
#include "game/mechanics/pointsconnection/PointsConnectionSegmentState.h"

namespace engine {
class Camera;
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace GameMechanicsStorage::PointsConnection {

class AbstractPointsConnectionSegment;

class PointsConnectionSet : public engine::Component {
 public:
  // Seconds a dot takes to change its look.
  static constexpr float SegmentsScalingTime = 0.3f;
  // The show-in: the picture's fade and grow, the pause after it, each dot's pop and the gap
  // between two dots' pops.
  static constexpr float kItemShowTime = 0.25f;
  static constexpr float kAfterItemWait = 0.3f;
  static constexpr float kSegmentShowTime = 0.25f;
  static constexpr float kSegmentShowStep = 0.1f;

  engine::Event<> OnSegmentConnected;
  engine::Event<> OnSetCompleted;
  engine::Event<> OnStrokingCompleted;

  bool _isCircled = true;
  engine::Camera* _camera = nullptr;
  engine::SpriteRenderer* _itemSprite = nullptr;
  std::vector<AbstractPointsConnectionSegment*> _segments;
  engine::GameObject* _segmentsParent = nullptr;
  PointsConnectionSegmentStateData _inactiveState;
  PointsConnectionSegmentStateData _waitingForConnectState;
  PointsConnectionSegmentStateData _connectedState;

  bool IsPulse = true;
  float PulseSize = 1.2f;
  float PulseDelay = 1.0f;

  engine::Camera* Camera() const { return _camera; }
  void SetCamera(engine::Camera* camera) { _camera = camera; }
  engine::SpriteRenderer* ItemSprite() const { return _itemSprite; }
  const std::vector<AbstractPointsConnectionSegment*>& Segments() const { return _segments; }
  engine::GameObject* SegmentsParent() const { return _segmentsParent; }
  bool IsStrokingActive() const { return _isDrawing; }
  bool IsComplete() const { return _isComplete; }
  int CurrentIndex() const { return _currentIndex; }
  AbstractPointsConnectionSegment* ActiveSegment() const { return _activeSegment; }
  AbstractPointsConnectionSegment* NextSegment() const { return _nextSegment; }

  virtual void StartStroking(bool withAnimation);
  virtual void StopStroking();
  void SetStrokingState(bool state);
  void ContinueStroking() { _isDrawing = true; }
  // Hides the dots and tells the figure is done.
  void EndConnection();
  void SetDrawingPos(engine::Vec3 targetPos);
  void ReleaseDrawing();
  void Connect(AbstractPointsConnectionSegment* caughtSegment);
  // The look of a visible state; none for any other.
  const PointsConnectionSegmentStateData* GetSegmentStateData(PointsConnectionSegmentState state) const;
  // The share of dots that are connected.
  float GetStrokeStatus() const;

 protected:
  virtual engine::Coroutine ShowCoroutine();
  // Runs when the figure is finished, then calls `endConnectionCallback`; at once here.
  virtual void EndAnimation(const std::function<void()>& endConnectionCallback);
  virtual void ActivateSegment(int index);

 private:
  void InitSegments();
  void CollapseActiveLine();

  bool _isDrawing = false;
  bool _isComplete = false;
  int _currentIndex = 0;
  AbstractPointsConnectionSegment* _activeSegment = nullptr;
  AbstractPointsConnectionSegment* _nextSegment = nullptr;
  engine::CoroutineId _show = 0;
};

}  // namespace GameMechanicsStorage::PointsConnection

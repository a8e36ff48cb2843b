// A fruit thrown up in an arc that a tap or a swipe pops: it splits into two halves that push apart,
// turn and fall to the ground line, then it goes back to its pool for the next throw.
#pragma once
#include <functional>
#include <vector>

#include "app/pools/GenericPool.h"
#include "engine/core/Quat.h"
#include "engine/core/Vec3.h"
#include "ui/buttons/AbstractToucheObject.h"

namespace engine {
class ParticleSystem;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace Games::FruitSlice {

class IFruitSliceController;

class SliceableFruit : public AbstractToucheObject {
 public:
  using Pool = Common::GenericPool<SliceableFruit>;
  // Seconds of each half of the arc, of one full turn, and of the split's steps.
  static constexpr float kArcHalfTime = 2.0f;
  static constexpr float kSpinTime = 5.0f;
  static constexpr float kWholeFadeTime = 0.05f;
  static constexpr float kPushDistance = 0.5f;
  static constexpr float kPushTime = 0.35f;
  static constexpr float kFallTime = 1.3f;
  static constexpr float kFallDelay = 0.15f;
  static constexpr float kFallTurn = 100.0f;
  // The least sideways fall of a half, when its border leaves room for it.
  static constexpr float kMinFallShift = 2.0f;

  engine::Transform* _left = nullptr;
  engine::Transform* _right = nullptr;
  engine::SpriteRenderer* _middle = nullptr;
  engine::ParticleSystem* _cutFx = nullptr;

  void Initialize(IFruitSliceController* gameController, Pool* pool, engine::Transform* leftBorder,
                  engine::Transform* rightBorder);
  // Places the fruit on the path's first point and, after `delay`, flies it through the other two.
  void Launch(const std::vector<engine::Vec3>& movePath, engine::Vec3 cuttedEndPoint,
              std::function<void()> onCuttedPartsDropped, float delay);
  virtual void PopFruit();
  // The split: the halves push apart, turn and fall.
  virtual void RAZVALIT();
  // Back to the pool, touchable again.
  virtual void Release();
  virtual void Restore();

  bool IsCut() const { return _cut; }
  Pool* ReleasePool() const { return _releasePool; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Presed() override { PopFruit(); }
  void Action() override {}
  void Released() override {}

  // Where a half with world x `x` falls to, between the border and at least kMinFallShift away
  // when the border leaves room; never past the border. `direction` is +1 right, -1 left.
  static float FallX(float x, float borderX, float direction);

 private:
  void Fall(engine::Transform* pushed, engine::Transform* part, float fallX, float turn, bool last);
  void PartDropped();

  std::function<void()> _onCuttedPartsDropped;
  engine::Vec3 _cuttedEndPoint{};
  Pool* _releasePool = nullptr;
  IFruitSliceController* _gameController = nullptr;
  engine::Transform* _leftBorder = nullptr;
  engine::Transform* _rightBorder = nullptr;
  bool _cut = false;
  int _partsDown = 0;
  struct Pose {
    engine::Vec3 position;
    engine::Quat rotation;
  };
  Pose _leftPose, _rightPose;
};

}  // namespace Games::FruitSlice

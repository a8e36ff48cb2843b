// Throws fruits one after another: every few seconds a fruit from a random pool rises from below
// the screen to a random apex and falls back.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Prefabs.h"
#include "game/mechanics/fruitslice/SliceableFruit.h"

namespace engine {
class Transform;
namespace di {
class Container;
}
}  // namespace engine

namespace Games::FruitSlice {

class IFruitSliceController;

class FruitSliceLauncher : public engine::Component {
 public:
  static constexpr int kPoolCapacity = 10;
  // Shares of half the launch width: how far the apex may swing and how far apart the arc's feet are.
  static constexpr float kApexSpread = 0.75f;
  static constexpr float kFootSpread = 0.25f;

  std::vector<engine::Prefab> _fruitPrefabs;
  engine::Transform* _fruitPoolParent = nullptr;
  float _lauchTime = 3.5f;
  engine::Transform* _leftWP = nullptr;
  engine::Transform* _rightWP = nullptr;
  engine::Transform* _fruitStartWp = nullptr;
  engine::Transform* _fruitCuttedEndWp = nullptr;
  engine::Transform* _screenTopWp = nullptr;
  engine::Transform* _screenBottomWp = nullptr;

  float LauchTime() const { return _lauchTime; }
  float CupMidPointX() const;
  const std::vector<std::unique_ptr<SliceableFruit::Pool>>& Pools() const { return _fruitPools; }
  bool IsLaunching() const { return _repeating != 0; }
  int LaunchCount() const { return _launches; }

  void Inject(engine::di::Container& c) override { _diContainer = &c; }

  virtual void Initialize(IFruitSliceController* gameController, std::function<void()> onCuttedPartsDropped);
  // LauchFruit after `startDelay`, then every LauchTime seconds until stopped.
  void StartLaucher(float startDelay);
  void StopLaucher();
  void LauchFruit() { LauchFruit(0); }
  virtual void LauchFruit(float delay);

 private:
  engine::Coroutine Repeat(float startDelay);

  engine::di::Container* _diContainer = nullptr;
  std::vector<std::unique_ptr<SliceableFruit::Pool>> _fruitPools;
  IFruitSliceController* _gameController = nullptr;
  std::function<void()> _onCuttedPartsDropped;
  engine::CoroutineId _repeating = 0;
  int _launches = 0;
};

}  // namespace Games::FruitSlice

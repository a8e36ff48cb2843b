/*
 * Throws fruits at intervals along random arcs. Initialize builds one pool per prefab, a coroutine
 * calls LauchFruit over and over, and each call borrows a fruit from a random pool and launches
 * it. Starting and stopping share one coroutine handle, so at most one loop runs. Initialize must
 * come first, because without pools a throw ends in an error.
 */
#include "game/mechanics/fruitslice/FruitSliceLauncher.h"

#include "app/collections/ListExtensions.h"
#include "app/random/Random.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace Games::FruitSlice {
using engine::Vec3;

float FruitSliceLauncher::CupMidPointX() const {
  if (!_leftWP || !_rightWP) return 0;
  const float left = _leftWP->position().x;
  // Waypoints at x -4 and 6 give -4 + 10 / 2 = 1.
  return left + (_rightWP->position().x - left) / 2;
}

void FruitSliceLauncher::Initialize(IFruitSliceController* gameController, std::function<void()> onCuttedPartsDropped) {
  _gameController = gameController;
  _onCuttedPartsDropped = std::move(onCuttedPartsDropped);
  // Cleared so that a second Initialize does not add each prefab's pool twice.
  _fruitPools.clear();
  for (const engine::Prefab& prefab : _fruitPrefabs)
    _fruitPools.push_back(
        std::make_unique<SliceableFruit::Pool>(_diContainer, prefab, kPoolCapacity, _fruitPoolParent));
}

engine::Coroutine FruitSliceLauncher::Repeat(float startDelay) {
  co_await engine::WaitForSeconds{startDelay};
  for (;;) {
    LauchFruit();
    // The interval is read afresh each round, so a changed value counts from the next wait.
    co_await engine::WaitForSeconds{_lauchTime};
  }
}

void FruitSliceLauncher::StartLaucher(float startDelay) {
  // Ends any earlier loop, so a restart moves the timing and does not double the throws.
  StopLaucher();
  _repeating = StartCoroutine(Repeat(startDelay));
}

void FruitSliceLauncher::StopLaucher() {
  if (_repeating) StopCoroutine(_repeating);
  // Zero stands for no running loop, which makes a repeated stop harmless.
  _repeating = 0;
}

void FruitSliceLauncher::LauchFruit(float delay) {
  if (!_leftWP || !_rightWP || !_fruitStartWp || !_fruitCuttedEndWp || !_screenTopWp || !_screenBottomWp) {
    engine::Log::Error("FruitSliceLauncher: a waypoint is missing; no fruit is thrown");
    return;
  }
  if (_fruitPools.empty()) {
    engine::Log::Error("FruitSliceLauncher: no fruit templates; no fruit is thrown");
    return;
  }
  // Half the distance between the side waypoints: 4 when they stand at x -4 and 4. Both the apex
  // swing and the foot spread scale with it.
  const float h = CupMidPointX() - _leftWP->position().x;
  const float r = Common::Random::Range(-1.0f, 1.0f);
  const float apexY = Common::Random::Range(_screenBottomWp->position().y, _screenTopWp->position().y);
  const Vec3 start = _fruitStartWp->position();
  // The apex swings about world x 0, the feet a quarter of the half width either side of it.
  const Vec3 apex{r * kApexSpread * h, apexY, start.z};
  const Vec3 from{apex.x - kFootSpread * h, start.y, start.z};
  const Vec3 to{apex.x + kFootSpread * h, start.y, start.z};
  std::vector<SliceableFruit::Pool*> pools;
  for (auto& pool : _fruitPools) pools.push_back(pool.get());
  SliceableFruit::Pool* pool = Common::ListExtensions::GetRandomItem(pools);
  SliceableFruit* fruit = pool ? pool->GetObjectFromPool() : nullptr;
  // Without a fruit this throw is skipped and not counted; a running loop tries again at its next
  // turn.
  if (!fruit) return;
  fruit->Initialize(_gameController, pool, _leftWP, _rightWP);
  ++_launches;
  engine::Log::Info("FruitSlice: fruit " + std::to_string(_launches) + " thrown");
  fruit->Launch({from, apex, to}, _fruitCuttedEndWp->position(), _onCuttedPartsDropped, delay);
}

}  // namespace Games::FruitSlice

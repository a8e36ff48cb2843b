#include "ui/tweens/SingleTween.h"

void SingleTween::Start(engine::tween::Tween tween) {
  if (_cachedTween->IsActive()) _cachedTween->Kill(false);
  *_cachedTween = tween;
  auto previous = tween.GetOnComplete();
  std::weak_ptr<engine::tween::Tween> cache = _cachedTween;
  engine::tween::Tween started = tween;
  tween.OnComplete([previous, cache, started] {
    if (previous) previous();
    // Only this start's completion clears the cache, not that of a tween started since.
    if (auto c = cache.lock(); c && *c == started) *c = {};
  });
}

/*
 * Moves a page by tween and chains what follows on its arrival. Show and Hide both go through
 * Move, which keeps one tween in _move; Show adds the next button's entrance before the caller's
 * callback.
 */
#include "ui/pages/Page.h"

#include "app/sprites/PulseObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "ui/pages/NextPageButton.h"

namespace UI::PagesList {

namespace tween = engine::tween;

void Page::SetPosition(engine::Vec3 position) { transform()->SetLocalPosition(position); }

void Page::Show(engine::Vec3 position, float moveTime, Ease moveEaseType, Action callback) {
  engine::Log::Info("Show");
  // Hidden before the move, because a move of no time runs the callback below before Move returns.
  if (_nextPageButton) _nextPageButton->Hide();
  Move(position, moveTime, moveEaseType, [this, callback = std::move(callback)] {
    if (_nextPageButton) {
      Common::PulseObject* pulse = _pulseObject;
      if (!pulse)
        engine::Log::Warning("Page '" + gameObject()->name() +
                             "': a next button without a pulse object; it stays still");
      // The pulse starts only when the button has finished growing, so the two do not both drive
      // it at once.
      _nextPageButton->Show(_nextPageButtonShowDelay, [pulse] {
        if (pulse) pulse->PulseStart(0);
      });
    }
    if (callback) callback();
  });
}

void Page::Hide(engine::Vec3 position, float moveTime, Ease moveEaseType, Action callback) {
  Move(position, moveTime, moveEaseType, std::move(callback));
}

void Page::Move(engine::Vec3 position, float moveTime, Ease moveEaseType, Action callback) {
  engine::Log::Info("Move");
  // A new move replaces the running one; otherwise two tweens would pull the page to different
  // places.
  _move.Kill();
  auto done = [callback = std::move(callback)] {
    engine::Log::Info("callback");
    if (callback) callback();
  };
  // A move of no time is there at once, not a frame later.
  if (moveTime <= 0) {
    transform()->SetLocalPosition(position);
    done();
    return;
  }
  _move = tween::LocalMove(transform(), position, moveTime).SetEase(moveEaseType);
  _move.SetLink(this).OnComplete(std::move(done));
}

}  // namespace UI::PagesList

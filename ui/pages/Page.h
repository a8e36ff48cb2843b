// One page of a pages list: it moves where the list sends it and, once it has arrived, brings in
// its own next button a few seconds later and makes it pulse.
#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Vec3.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace Common {
class PulseObject;
}

namespace UI::PagesList {

class NextPageButton;

class Page : public engine::Component {
 public:
  using Ease = engine::tween::Ease;
  using Action = std::function<void()>;

  float _nextPageButtonShowDelay = 3;
  NextPageButton* _nextPageButton = nullptr;
  Common::PulseObject* _pulseObject = nullptr;

  virtual void SetPosition(engine::Vec3 position);
  virtual void Show(engine::Vec3 position, float moveTime, Ease moveEaseType, Action callback);
  virtual void Hide(engine::Vec3 position, float moveTime, Ease moveEaseType, Action callback);
  virtual void Move(engine::Vec3 position, float moveTime, Ease moveEaseType, Action callback);

 private:
  engine::tween::Tween _move;
};

}  // namespace UI::PagesList

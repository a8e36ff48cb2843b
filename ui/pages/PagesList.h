// A fixed sequence of pages shown one after another, as in a short slideshow: the first is there
// at once, and each "next" slides the current page out and the next one in. The queue only
// shrinks; a list is used once per object life.
#pragma once
#include <deque>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Vec3.h"
#include "engine/tween/Ease.h"

namespace UI::PagesList {

class Page;

class PagesList : public engine::Component {
 public:
  std::vector<Page*> _pages;
  engine::Vec3 _incomePosition{};
  engine::Vec3 _showPosition{};
  engine::Vec3 _outcomePosition{};
  float _moveTime = 0.8f;
  engine::tween::Ease _moveEaseType = engine::tween::Ease::InOutSine;

  engine::Event<> OnListEnd;

  Page* CurrentPage() const { return _currentPage; }
  size_t PagesLeft() const { return _pagesQueue.size(); }

  void Start() override;
  virtual void GoToStartPage();
  virtual void GoToNextPage();

 private:
  std::deque<Page*> _pagesQueue;
  Page* _currentPage = nullptr;
};

}  // namespace UI::PagesList

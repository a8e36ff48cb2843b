/*
 * Feeds pages from a queue, filled in Start, to the show position. Each page leaves the queue as
 * it becomes current, so the queue holds only the pages still to come.
 */
#include "ui/pages/PagesList.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "ui/pages/Page.h"

namespace UI::PagesList {

void PagesList::Start() {
  _pagesQueue.assign(_pages.begin(), _pages.end());
  GoToStartPage();
}

void PagesList::GoToStartPage() {
  if (_pagesQueue.empty()) {
    engine::Log::Warning("PagesList '" + gameObject()->name() + "': no pages to show");
    return;
  }
  _currentPage = _pagesQueue.front();
  _pagesQueue.pop_front();
  // A move time of 0 makes Page place itself at once.
  if (_currentPage) _currentPage->Show(_showPosition, 0, _moveEaseType, {});
}

void PagesList::GoToNextPage() {
  // The last page has no next button; a press that still comes finds nothing left and changes nothing.
  if (_pagesQueue.empty()) {
    engine::Log::Warning("PagesList '" + gameObject()->name() + "': no next page");
    return;
  }
  if (Page* previous = _currentPage) {
    // The old page is captured by itself, since _currentPage already names the next one when the
    // slide ends; it stays active until then so that it is seen leaving.
    previous->Hide(_outcomePosition, _moveTime, _moveEaseType,
                   [previous] { previous->gameObject()->SetActive(false); });
  }
  _currentPage = _pagesQueue.front();
  _pagesQueue.pop_front();
  if (!_currentPage) return;
  _currentPage->gameObject()->SetActive(true);
  _currentPage->SetPosition(_incomePosition);
  _currentPage->Show(_showPosition, _moveTime, _moveEaseType, [this] {
    engine::Log::Info("_pagesQueue.Count: " + std::to_string(_pagesQueue.size()));
    // Checked on arrival: of three pages, the third raises the event once it has slid in.
    if (_pagesQueue.empty()) OnListEnd.Invoke();
  });
}

}  // namespace UI::PagesList

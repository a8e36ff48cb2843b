/*
 * Keeps the scroll lengths in step with the list by listening to the formatter's rebuild event
 * while the page is enabled.
 */
#include "ui/popups/PopupSettingsScrollAutosize.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/uikit/UIScrollableArea.h"
#include "ui/layout/VerticalListFormater.h"

namespace UI::Popups {

void PopupSettingsScrollAutosize::OnEnable() {
  PopupScreenFullscreen::OnEnable();
  if (!_listFormater) return;
  // Remembered apart from the public field, so OnDisable leaves the formatter it joined even if
  // the field has changed since.
  _subscribed = _listFormater;
  _listFormater->OnRebuild.Add([this] { RebuildScroll(); }, this);
}

void PopupSettingsScrollAutosize::OnDisable() {
  if (auto* formater = _subscribed.get()) formater->OnRebuild.RemoveOwner(this);
  _subscribed = {};
  PopupScreenFullscreen::OnDisable();
}

void PopupSettingsScrollAutosize::RebuildScroll() {
  if (!_scrollableArea || !_listFormater) return;
  // Only the size of the height counts, plus one spare unit: -7 gives 8.
  _scrollableArea->SetContentLength(std::fabs(_listFormater->Height()) + 1);
  if (_upperScrollBorder && _lowerScrollBorder)
    _scrollableArea->SetVisibleAreaLength(_upperScrollBorder->position().y - _lowerScrollBorder->position().y);
}

}  // namespace UI::Popups

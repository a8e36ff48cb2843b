/*
 * Collects analytics messages from the raw log, filters them by tag and shows the same text on the
 * debug page and in an overlay. OnRawLog cleans and stamps a message, the log stores it, and
 * RefreshViews hands the joined text to both views. Filter buttons flip a flag per tag and have
 * the text rebuilt from the stored lines, so hidden lines are not lost. InitInner has to finish
 * with ApplyFilters, because the log shows nothing until it is given tags.
 */
#include "debug/modules/AnalyticsDebugModule.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/debug/IDebugService.h"
#include "debug/DebugFactory.h"
#include "debug/DebugWidgets.h"
#include "engine/canvas/CanvasClip.h"
#include "engine/canvas/CanvasGraphic.h"
#include "engine/canvas/CanvasRect.h"
#include "engine/canvas/CanvasScrollArea.h"
#include "engine/core/GameObject.h"
#include "engine/text/TextLabel.h"

namespace Common::Debug {
namespace {
// Searches on from the place of the last cut, so "a</color>b</color>" becomes "ab". The searched
// text must not be empty: an empty match is found again forever.
void RemoveAll(std::string& s, const std::string& what) {
  for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at)) s.erase(at, what.size());
}
}  // namespace

void AnalyticsLogView::Refresh(const std::string& text) {
  if (_logLabel) _logLabel->SetText(text);
  // A hidden view takes the text but is not measured; SetState sizes it when it is shown.
  if (gameObject()->activeInHierarchy()) Resize();
}

void AnalyticsLogView::SetState(bool visible) {
  gameObject()->SetActive(visible);
  if (visible) Resize();
}

const std::string& AnalyticsLogView::Text() const {
  // A static empty string, so that the returned reference stays valid without a label.
  static const std::string kEmpty;
  return _logLabel ? _logLabel->text() : kEmpty;
}

// Our labels measure their text at once, so the content is sized now rather than after the frame.
void AnalyticsLogView::Resize() {
  if (!_scrollRect || !_scrollRect->content || !_logLabel) return;
  // Two font sizes are added to leave room around the measured text.
  _scrollRect->content->sizeDelta.y = _logLabel->renderedHeight() + 2 * DebugFactory::kFontSize;
}

// Updates the joined text in place instead of rebuilding it for each message. The sizes list
// mirrors the shown lines, newest first, so the oldest can be cut from the end without searching
// for a line break, which a message may itself contain.
void AnalyticsLog::Add(const std::string& line) {
  _lines.push_front(line);
  if (Shows(line)) {
    _text.insert(0, _shownSizes.empty() ? line : line + "\n");
    _shownSizes.push_front(line.size());
  }
  if (_lines.size() <= _capacity) return;
  // Moved out before pop_back, since its tags decide below whether the text contains it.
  const std::string oldest = std::move(_lines.back());
  _lines.pop_back();
  // The tags are the ones the text was built with, because SetShownTags rebuilds it at every
  // change. A line that was hidden leaves nothing to cut.
  if (!Shows(oldest) || _shownSizes.empty()) return;
  // The oldest shown line is the text's last: cut it with the line break before it.
  const size_t cut = _shownSizes.back() + (_shownSizes.size() > 1 ? 1 : 0);
  // With sizes 4 and 6 the text has 11 characters; the cut is 6 + 1 = 7 and the newer 4 remain.
  _text.erase(_text.size() - std::min(cut, _text.size()));
  _shownSizes.pop_back();
}

// Rebuilds from all stored lines, including those hidden until now, so switching a tag back on
// restores its earlier messages. The walk goes from newest to oldest, hence push_back here against
// push_front in Add.
void AnalyticsLog::SetShownTags(std::vector<std::string> tags) {
  _tags = std::move(tags);
  _text.clear();
  _shownSizes.clear();
  for (const std::string& line : _lines) {
    if (!Shows(line)) continue;
    if (!_text.empty() || !_shownSizes.empty()) _text += "\n";
    _text += line;
    _shownSizes.push_back(line.size());
  }
}

// One matching tag is enough; with no tags nothing is shown.
bool AnalyticsLog::Shows(const std::string& line) const {
  return std::any_of(_tags.begin(), _tags.end(),
                     [&](const std::string& t) { return line.find(t) != std::string::npos; });
}

void AnalyticsDebugModule::Inject(engine::di::Container& c) { _debugService = c.TryResolve<Common::IDebugService>(); }

// Without a debug service the page stays empty. The subscription comes first, and messages
// arriving before the filters are set are still stored by the log.
void AnalyticsDebugModule::InitInner() {
  if (!_debugService) return;
  _rawLogHandle = _debugService->OnRawLog.Add([this, life = LifeToken()](const std::string& m) {
    if (!life.expired()) OnRawLog(m);
  });

  _overlayButton = CreateButton("", [this] { ToggleOverlay(); });
  _overlayButton->SetLabel(std::string("Log overlay: ") + (_overlay.enabled ? "enabled" : "disabled"));
  _alphaLabel = CreateLabel("Overlay alpha", "");
  CreateButton("Overlay alpha +0.05", [this] { OverlayIncAlpha(); });
  CreateButton("Overlay alpha -0.05", [this] { OverlayDecAlpha(); });
  // A change of zero pushes the stored alpha to the overlay's background and the label, which
  // therefore has to exist already.
  ChangeAlpha(0);
  if (_overlay.view) _overlay.view->SetState(_overlay.enabled);

  for (const std::string& tag : AnalyticsTags) {
    DebugBaseButton* button = CreateButton("", [this, tag] { ToggleFilter(tag); });
    // The lookup in the next loop goes by this object name, so the tag must remain part of it.
    button->gameObject()->SetName("FilterButton_" + tag);
    _filterButtons[tag] = button;
  }
  // A tag without a button of its own is never shown.
  for (const std::string& tag : AnalyticsTags) {
    DebugBaseButton* found = nullptr;
    for (auto& [name, button] : _filterButtons)
      if (button->gameObject()->name().find(tag) != std::string::npos) {
        found = button;
        break;
      }
    if (!found) continue;
    // Must precede FilterLabel: a tag not yet listed counts as hidden and the caption would read
    // "disabled".
    _tagsAvailability.emplace_back(tag, true);
    found->SetLabel(FilterLabel(tag));
  }

  // The page's own view of the log under its buttons.
  engine::CanvasRect* area = DebugFactory::Row("AnalyticsLogView", _parent, kLogViewHeight);
  area->gameObject()->AddComponent<engine::CanvasImage>()->color = engine::Color(0.96f, 0.97f, 0.99f, 1);
  area->gameObject()->AddComponent<engine::CanvasClip>();
  auto* scroll = area->gameObject()->AddComponent<engine::CanvasScrollArea>();
  scroll->horizontal = false;
  engine::CanvasRect* content = DebugFactory::Row("Content", area, kLogViewHeight);
  scroll->content = content;
  engine::CanvasRect* text = engine::CanvasRect::Create("Text", content);
  text->Stretch({24, 16}, {24, 16});
  auto* label = DebugFactory::AddText(text, DebugFactory::kFontSize * 0.75f);
  label->SetAlignment(engine::TextAlignment::TopLeft);
  label->SetWordWrap(true);
  _pageView = area->gameObject()->AddComponent<AnalyticsLogView>();
  _pageView->SetUp(label, scroll);
  AddItem(area);
  ApplyFilters();
}

float AnalyticsDebugModule::OverlayAlpha() const { return _overlayAlpha.Value(); }

bool AnalyticsDebugModule::TagShown(const std::string& tag) const {
  for (auto& [t, shown] : _tagsAvailability)
    if (t == tag) return shown;
  return false;
}

std::string AnalyticsDebugModule::FilterLabel(const std::string& tag) const {
  return tag + " module: " + (TagShown(tag) ? "enabled" : "disabled");
}

void AnalyticsDebugModule::OnRawLog(const std::string& message) {
  // Tested on the raw message, before the markup and prefix are stripped.
  if (message.find(kTag) == std::string::npos) return;
  std::string line = message;
  RemoveAll(line, "<color=#FF00FF>ANALYTICS: ");
  RemoveAll(line, "</color>");
  _log.Add(Stamp(engine::WallClock::Now()) + ": " + line);
  RefreshViews();
}

// Twelve-hour local time without a day half: hour 0 gives 12, 13 gives 01, so 13:05:09 reads
// "01:05:09".
std::string AnalyticsDebugModule::Stamp(engine::WallClock::TimePoint at) {
  const std::tm t = engine::WallClock::ToLocal(at);
  const int hour = t.tm_hour % 12 == 0 ? 12 : t.tm_hour % 12;
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", hour, t.tm_min, t.tm_sec);
  return text;
}

// Drops trailing zeros and then a bare point: 0.50 gives "0.5", 1.00 gives "1" and 0.00 gives "0",
// as the stripping stops at the point.
std::string AnalyticsDebugModule::FormatAlpha(float alpha) {
  char text[16];
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(alpha));
  std::string s = text;
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

// Clamps before storing, so 0.97 + 0.05 ends at 1. Value, background and label are all set from
// the same rounded number.
void AnalyticsDebugModule::ChangeAlpha(float delta) {
  // Kept in whole hundredths, so repeated steps land on 0 and 1 exactly.
  float next = std::round(std::clamp(OverlayAlpha() + delta, 0.0f, 1.0f) * 100.0f) / 100.0f;
  _overlayAlpha.SetValue(next);
  if (_overlay.background) _overlay.background->color = engine::Color(1, 1, 1, next);
  if (_alphaLabel) _alphaLabel->SetText(FormatAlpha(next));
}

void AnalyticsDebugModule::ToggleOverlay() {
  _overlay.enabled = !_overlay.enabled;
  if (_overlayButton)
    _overlayButton->SetLabel(std::string("Log overlay: ") + (_overlay.enabled ? "enabled" : "disabled"));
  if (_overlay.view) _overlay.view->SetState(_overlay.enabled);
}

// The flag is flipped before the label is written, because FilterLabel reads it. The overlay and
// the page share the filter.
void AnalyticsDebugModule::ToggleFilter(const std::string& tag) {
  for (auto& [t, shown] : _tagsAvailability)
    if (t == tag) shown = !shown;
  if (auto it = _filterButtons.find(tag); it != _filterButtons.end()) it->second->SetLabel(FilterLabel(tag));
  ApplyFilters();
}

void AnalyticsDebugModule::ApplyFilters() {
  std::vector<std::string> shown;
  for (auto& [t, on] : _tagsAvailability)
    if (on) shown.push_back(t);
  _log.SetShownTags(std::move(shown));
  RefreshViews();
}

void AnalyticsDebugModule::RefreshViews() {
  if (_overlay.view) _overlay.view->Refresh(_log.Text());
  if (_pageView) _pageView->Refresh(_log.Text());
}

void AnalyticsDebugModule::Show() {
  AbstractDebugModule::Show();
  // Messages may have come in while the page was hidden, when Refresh skipped the sizing; SetState
  // makes up for it.
  if (_pageView) _pageView->SetState(true);
}

void AnalyticsDebugModule::Hide() {
  AbstractDebugModule::Hide();
  // Only the page's own view is switched off; the overlay follows its own enabled flag and can
  // stay up after the page closes.
  if (_pageView) _pageView->SetState(false);
}

}  // namespace Common::Debug

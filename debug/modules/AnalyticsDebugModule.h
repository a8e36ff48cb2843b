// The panel's analytics page: every line the analytics service logs, time-stamped, newest first,
// filtered by event group, shown in the page and optionally in an overlay over the game with an
// adjustable background. Only the newest kMaxLogLines are kept, and a new line is put in front of
// the shown text instead of the text being built again.
#pragma once
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "app/prefs/SerializedPrefsFloat.h"
#include "debug/AbstractDebugModule.h"
#include "engine/core/WallClock.h"

namespace engine {
class CanvasImage;
class TextLabel;
}  // namespace engine

namespace Common {
class IDebugService;
}

namespace Common::Debug {

class AnalyticsLogView : public engine::Component {
 public:
  void SetUp(engine::TextLabel* label, engine::CanvasScrollArea* scroll) {
    _logLabel = label;
    _scrollRect = scroll;
  }
  void Refresh(const std::string& text);
  void SetState(bool visible);
  const std::string& Text() const;

 private:
  void Resize();
  engine::TextLabel* _logLabel = nullptr;
  engine::CanvasScrollArea* _scrollRect = nullptr;
};

// The kept lines, newest first, with the text of those a filter shows.
class AnalyticsLog {
 public:
  explicit AnalyticsLog(size_t capacity) : _capacity(capacity) {}
  void Add(const std::string& line);
  // The shown text changes only through these two: a whole rebuild on a filter change.
  void SetShownTags(std::vector<std::string> tags);
  const std::string& Text() const { return _text; }
  size_t Count() const { return _lines.size(); }
  size_t ShownCount() const { return _shownSizes.size(); }
  bool Shows(const std::string& line) const;

 private:
  size_t _capacity;
  std::deque<std::string> _lines;  // newest first
  std::vector<std::string> _tags;
  std::string _text;               // shown lines joined by "\n", newest first
  std::deque<size_t> _shownSizes;  // the shown lines' lengths, newest first
};

class AnalyticsDebugModule : public AbstractDebugModule {
 public:
  static constexpr size_t kMaxLogLines = 500;
  static constexpr const char* kTag = "ANALYTICS";
  static constexpr const char* kOverlayAlphaPrefsName = "ANALYTICS_OVERLAY_ALPHA";
  static constexpr float kDefaultOverlayAlpha = 0.3f;
  static constexpr float OverlayAlphaStep = 0.05f;
  static constexpr float kLogViewHeight = 900;
  static inline const std::vector<std::string> AnalyticsTags = {"Funnels",      "FTUE",   "CTR_ZLK",
                                                                "CR_PUSH_RATE", "CR_ADS", "PROPERTY"};

  struct Overlay {
    AnalyticsLogView* view = nullptr;
    engine::CanvasImage* background = nullptr;
    bool enabled = false;  // the start value of every run
  };
  void SetOverlay(Overlay overlay) { _overlay = overlay; }

  void Inject(engine::di::Container& c) override;
  std::string ModuleName() const override { return "Analytics"; }
  void Show() override;
  void Hide() override;

  void OnRawLog(const std::string& message);
  void OverlayIncAlpha() { ChangeAlpha(OverlayAlphaStep); }
  void OverlayDecAlpha() { ChangeAlpha(-OverlayAlphaStep); }
  void ToggleOverlay();
  void ToggleFilter(const std::string& tag);

  float OverlayAlpha() const;
  bool TagShown(const std::string& tag) const;
  const AnalyticsLog& Log() const { return _log; }
  AnalyticsLogView* PageView() const { return _pageView; }
  static std::string Stamp(engine::WallClock::TimePoint at);
  // A whole number of hundredths, as the default number format prints it ("0.3", "1", "0.05").
  static std::string FormatAlpha(float alpha);

 protected:
  void InitInner() override;

 private:
  void ChangeAlpha(float delta);
  void RefreshViews();
  void ApplyFilters();
  std::string FilterLabel(const std::string& tag) const;

  Common::IDebugService* _debugService = nullptr;
  engine::EventHandle _rawLogHandle = 0;
  Overlay _overlay;
  AnalyticsLogView* _pageView = nullptr;
  DebugBaseButton* _overlayButton = nullptr;
  DebugLabel* _alphaLabel = nullptr;
  std::map<std::string, DebugBaseButton*> _filterButtons;
  std::vector<std::pair<std::string, bool>> _tagsAvailability;  // in tag order
  SerializedPrefsFloat _overlayAlpha{kOverlayAlphaPrefsName, kDefaultOverlayAlpha};
  AnalyticsLog _log{kMaxLogLines};
};

}  // namespace Common::Debug

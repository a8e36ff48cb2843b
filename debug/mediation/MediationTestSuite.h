// The mediation's developer screen, opened from the debug panel: one button per zone of the
// picked ad type, coloured by its state (a tap loads an idle zone by hand or shows a loaded one),
// the caching and banner-rotation timers, the newest mediation log lines, the mediation's version
// and the raw language code. The only place where the app shows ads.
#pragma once
#include <deque>
#include <string>
#include <vector>

#include "debug/DebugActivationButton.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Vec2.h"
#include "engine/core/WallClock.h"
#include "engine/di/Interfaces.h"

namespace engine {
class CanvasDropdown;
class CanvasImage;
class CanvasRect;
class CanvasScrollArea;
class TextLabel;
}  // namespace engine
namespace Common {
class IDebugService;
}
namespace Localization {
class ILocalizationController;
}
namespace Advertisment::Additional {
class AdvertismentBannerController;
}

namespace ZLK::Mediation {
class IAdsZone;
class MediationBanner;
class MediationController;
class MediationInterstitial;
class MediationReward;
}  // namespace ZLK::Mediation

namespace ZLK::Mediation::TestSuite {

class MediationTestSuiteController;

// Shows recent tagged log lines in one label. SetUp and Inject must both run before Init
// subscribes, or there is nothing to write to or listen to.
class MediationTestSuiteLogPanel : public engine::Component {
 public:
  static constexpr size_t kMaxLines = 50;
  // Height allowed for each stored line when LogHandler sizes the scroll content.
  static constexpr float kLineHeight = 38;
  // Matched as a plain, case-sensitive substring at any place in the line.
  static constexpr const char* kTag = "DEBUG_ADS";

  // Takes the label and the rect whose height follows the line count. They need not be the same
  // object, and either may be null.
  void SetUp(engine::TextLabel* label, engine::CanvasRect* labelRect) {
    _logLabel = label;
    _logLabelRectTransform = labelRect;
  }
  void Inject(engine::di::Container& c) override;
  void Init();
  void LogHandler(const std::string& line);
  const std::deque<std::string>& Lines() const { return _logList; }
  std::string Text() const;

 private:
  Common::IDebugService* _debugService = nullptr;
  // Zero means not subscribed yet; Init relies on that.
  engine::EventHandle _handle = 0;
  engine::TextLabel* _logLabel = nullptr;
  engine::CanvasRect* _logLabelRectTransform = nullptr;
  std::deque<std::string> _logList;  // newest first
};

// One zone's button. It holds no copy of the zone's state but reads it afresh for colour, text and
// taps, so it cannot show something the zone no longer reports.
class MediationTestSuiteAdsZoneButton : public engine::Component {
 public:
  static constexpr engine::Color kLoadedColor{0.57f, 1.0f, 0.53f, 1};
  static constexpr engine::Color kLoadingColor{1.0f, 0.51f, 0.0f, 1};
  static constexpr engine::Color kIdleColor{1.0f, 0.32f, 0.38f, 1};

  void SetUp(MediationTestSuiteController* controller, engine::TextLabel* label, engine::CanvasImage* image) {
    _testSuiteController = controller;
    _label = label;
    _image = image;
  }
  void Inject(engine::di::Container& c) override;
  // Keeps a raw pointer that Update reads each time, so the zone must live as long as the button
  // or be replaced with null here.
  void SetZone(IAdsZone* zone) { _adsZone = zone; }
  IAdsZone* Zone() const { return _adsZone; }
  void Click();
  void Refresh();
  void Update() override { Refresh(); }
  std::string LabelText() const;
  engine::Color BackgroundColor() const;

 private:
  MediationTestSuiteController* _testSuiteController = nullptr;
  MediationController* _mediationController = nullptr;
  engine::TextLabel* _label = nullptr;
  engine::CanvasImage* _image = nullptr;
  IAdsZone* _adsZone = nullptr;
};

// Owns the screen's behaviour, while its widgets are handed over through SetParts. SetParts has to
// come before Initialize and OnEnable, which read the parts and skip the null ones.
class MediationTestSuiteController : public engine::Component, public engine::di::IInitializable {
 public:
  static constexpr int CountInColumn = 7;
  static constexpr float ButtonOffsetX = 450.0f;
  // Negative because rows run downwards from the grid's top.
  static constexpr float ButtonOffsetY = -100.0f;
  // Less than ButtonOffsetX by 20, which is the gap between columns; the height leaves 10 between
  // rows in the same way.
  static constexpr float kButtonWidth = 430;
  static constexpr float kButtonHeight = 90;
  static constexpr float kInputBlockDepth = 0;

  // Pointers to widgets built elsewhere. The struct is copied by SetParts, so a field changed
  // afterwards in the caller's copy has no effect.
  struct Parts {
    engine::CanvasDropdown* adTypePicker = nullptr;
    engine::CanvasRect* grids[3] = {};  // banner, interstitial, rewarded
    engine::CanvasScrollArea* gridScroll = nullptr;
    engine::TextLabel* cacheTimeLabel = nullptr;
    engine::TextLabel* versionLabel = nullptr;
    engine::TextLabel* localizationLabel = nullptr;
    MediationTestSuiteLogPanel* logPanel = nullptr;
    engine::CanvasRect* gridArea = nullptr;  // laid out by orientation with the log
    engine::CanvasRect* logArea = nullptr;
  };
  void SetParts(const Parts& parts) { _parts = parts; }

  void Inject(engine::di::Container& c) override;
  void Initialize() override;
  void CacheHandler();
  void Show();
  void Hide();
  bool IsShowed() const;
  void SwitchAdType();
  void StartWaterfall();
  void StartBannersRotation();
  void ShowZone(IAdsZone* zone);

  // Where zone `index` of `count` sits in its grid.
  static engine::Vec2 ButtonPosition(int index, int count);
  // Division rounded up: 7 zones give 1 column, 8 give 2 and 0 give 0. A caller that needs room
  // for an empty grid must raise the result to 1 itself.
  static int Columns(int count) { return (count + CountInColumn - 1) / CountInColumn; }
  std::string StatusLine() const;

  const std::vector<MediationTestSuiteAdsZoneButton*>& Buttons() const { return _buttons; }
  MediationController* Mediation() const { return _mediationController; }

  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void CreateButtons(const std::vector<IAdsZone*>& zones, engine::CanvasRect* parent);
  void Relayout();

  Parts _parts;
  // Outlives Inject on purpose of later use in CreateButtons, so the container must still exist
  // whenever the screen is enabled.
  engine::di::Container* _diContainer = nullptr;
  Localization::ILocalizationController* _localizationController = nullptr;
  MediationController* _mediationController = nullptr;
  Advertisment::Additional::AdvertismentBannerController* _bannerController = nullptr;
  // This and the next two are fetched again at each enable and stay null without a mediation
  // controller.
  MediationBanner* _mediationBanner = nullptr;
  MediationInterstitial* _mediationInterstitial = nullptr;
  MediationReward* _mediationReward = nullptr;
  // Set at construction too, so StatusLine gives a sensible age even before Initialize has run.
  engine::WallClock::TimePoint _lastCacheTime = engine::WallClock::Now();
  // Buttons of all three ad types in one list. The pointers are not owning: OnEnable destroys the
  // objects through the world and then clears the list.
  std::vector<MediationTestSuiteAdsZoneButton*> _buttons;
  // Non-zero once subscribed, which keeps a repeated Initialize from adding a second cache
  // handler.
  engine::EventHandle _cacheHandle = 0;
};

// The debug panel's entry to the screen. Without a bound controller its activation does nothing.
class MediationTestSuiteShowButton : public Common::Debug::AbstractDebugActivationButton {
 public:
  void Inject(engine::di::Container& c) override;
  void Activation() override;

 private:
  MediationTestSuiteController* _testSuiteController = nullptr;
};

}  // namespace ZLK::Mediation::TestSuite

/*
 * Runs the mediation test screen: it lists zones as coloured buttons, loads or shows a tapped one,
 * and prints timers and log lines. Enabling the controller rebuilds the buttons from the zones of
 * the three ad types, and each button then polls its zone on every update instead of waiting for
 * events. A tap goes from the button to the zone itself when it must load, or back to the
 * controller's ShowZone when it is ready. Injection has to come before Initialize and before the
 * first enable, because both rely on the resolved services. A service that did not resolve stays
 * null, and the features that need it do nothing.
 */
#include "debug/mediation/MediationTestSuite.h"

#include <chrono>
#include <cmath>

#include "ads/AdvertismentBannerController.h"
#include "ads/MediationController.h"
#include "ads/MediationWaterfall.h"
#include "ads/MediationZones.h"
#include "app/debug/IDebugService.h"
#include "app/input/InputBlockManager.h"
#include "app/localization/ILocalizationController.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasButton.h"
#include "engine/canvas/CanvasDropdown.h"
#include "engine/canvas/CanvasGraphic.h"
#include "engine/canvas/CanvasRect.h"
#include "engine/canvas/CanvasScrollArea.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/text/TextLabel.h"

namespace ZLK::Mediation::TestSuite {

void MediationTestSuiteLogPanel::Inject(engine::di::Container& c) {
  _debugService = c.TryResolve<Common::IDebugService>();
}

void MediationTestSuiteLogPanel::Init() {
  // A handle that is already set means the panel is subscribed, so a second call cannot add every
  // line twice.
  if (!_debugService || _handle) return;
  // The life token lets a late log event be dropped once this panel is gone, before any member is
  // touched.
  _handle = _debugService->OnLog.Add([this, life = LifeToken()](const std::string& line) {
    if (!life.expired()) LogHandler(line);
  });
}

// Keeps lines that contain the tag anywhere and puts the newest in front. At 50 stored lines the
// one at the back is dropped first, so the list never grows past the limit. The content height
// follows the number of lines: 3 lines give 3 * 38 + 10 = 124.
void MediationTestSuiteLogPanel::LogHandler(const std::string& line) {
  if (line.find(kTag) == std::string::npos) return;
  if (_logList.size() >= kMaxLines) _logList.pop_back();
  _logList.push_front(line);
  if (_logLabel) _logLabel->SetText(Text());
  if (_logLabelRectTransform)
    _logLabelRectTransform->sizeDelta.y = static_cast<float>(_logList.size()) * kLineHeight + 10;
}

std::string MediationTestSuiteLogPanel::Text() const {
  std::string text;
  for (const std::string& line : _logList) text += line + "\n";
  return text;
}

void MediationTestSuiteAdsZoneButton::Inject(engine::di::Container& c) {
  _mediationController = c.TryResolve<MediationController>();
}

// Loaded is tested before loading, so a zone that reports both gets the loaded colour. A button
// without a zone looks idle.
engine::Color MediationTestSuiteAdsZoneButton::BackgroundColor() const {
  if (!_adsZone) return kIdleColor;
  if (_adsZone->IsLoaded()) return kLoadedColor;
  if (_adsZone->IsLoadingInProgress()) return kLoadingColor;
  return kIdleColor;
}

// Builds two lines, the network in larger type and the zone id under it. A banner zone gets "(*)"
// when it is the current banner; both network and id must match, since the id alone could occur in
// two networks.
std::string MediationTestSuiteAdsZoneButton::LabelText() const {
  if (!_adsZone) return "";
  const auto& data = _adsZone->ZoneData();
  bool onScreen = false;
  if (_adsZone->Type() == AdType::Banner && _mediationController)
    if (IBannerZone* current = _mediationController->CurrentBanner())
      onScreen = current->ZoneData().Network == data.Network && current->ZoneData().ZoneId == data.ZoneId;
  return "<size=36>" + ValueName(data.Network) + (onScreen ? "(*)" : "") + "</size>\n" + data.ZoneId;
}

void MediationTestSuiteAdsZoneButton::Refresh() {
  if (!_adsZone) return;
  if (_image) _image->color = BackgroundColor();
  if (_label) {
    std::string text = LabelText();
    // Refresh runs on every update, so the label is written only when its text really changed.
    if (_label->text() != text) _label->SetText(text);
  }
}

// A tap has three outcomes: a loading zone ignores it, a loaded zone is shown through the
// controller, and an idle zone starts to load. After a manual load the waterfall stays off until
// StartWaterfall turns it on again.
void MediationTestSuiteAdsZoneButton::Click() {
  if (!_adsZone || _adsZone->IsLoadingInProgress()) return;
  if (_adsZone->IsLoaded()) {
    if (_testSuiteController) _testSuiteController->ShowZone(_adsZone);
    return;
  }
  // By hand: the automatic caching would load other zones meanwhile.
  if (_mediationController) _mediationController->SetWaterfallState(false);
  _adsZone->Load();
}

void MediationTestSuiteController::Inject(engine::di::Container& c) {
  // The container is kept because the zone buttons are created later, in CreateButtons, and need
  // injecting then.
  _diContainer = &c;
  _localizationController = c.TryResolve<Localization::ILocalizationController>();
  _mediationController = c.TryResolve<MediationController>();
  _bannerController = c.TryResolve<Advertisment::Additional::AdvertismentBannerController>();
}

// Fills in the version, starts the log panel and subscribes to cache events. The cache time is
// reset here so the status line counts from start-up until the first cache event arrives.
void MediationTestSuiteController::Initialize() {
  if (_parts.versionLabel) _parts.versionLabel->SetText(Consts::Version);
  if (_parts.logPanel) _parts.logPanel->Init();
  _lastCacheTime = engine::WallClock::Now();
  if (_mediationController && !_cacheHandle)
    _cacheHandle = _mediationController->OnCache.Add([this, life = LifeToken()] {
      if (!life.expired()) CacheHandler();
    });
  if (_parts.adTypePicker) _parts.adTypePicker->OnValueChanged += [this](int) { SwitchAdType(); };
}

void MediationTestSuiteController::CacheHandler() { _lastCacheTime = engine::WallClock::Now(); }

// The language label is read again at each opening, so it follows a language change made while the
// screen was closed. The input state set here is keyed by this object and is reversed by Hide or
// OnDestroy.
void MediationTestSuiteController::Show() {
  gameObject()->SetActive(true);
  if (_parts.localizationLabel && _localizationController)
    _parts.localizationLabel->SetText(_localizationController->CurrentRawLanguageCode());
  InputBlockManager::SetInputState(this, false);
  engine::Log::Info("mediation test screen: shown");
}

void MediationTestSuiteController::Hide() {
  gameObject()->SetActive(false);
  InputBlockManager::SetInputState(this, true);
}

bool MediationTestSuiteController::IsShowed() const { return gameObject()->activeSelf(); }

// Activates the grid with the picked index and sizes the scroll content to its columns. Without a
// picker the first grid is used.
void MediationTestSuiteController::SwitchAdType() {
  const int picked = _parts.adTypePicker ? _parts.adTypePicker->value() : 0;
  for (int i = 0; i < 3; ++i)
    if (_parts.grids[i]) _parts.grids[i]->gameObject()->SetActive(i == picked);
  if (_parts.gridScroll && _parts.gridScroll->content && _parts.grids[picked]) {
    // The grid scrolls sideways where the screen is narrower than its columns.
    int count = 0;
    // Buttons of all three grids share one list, so the picked grid's are told apart by their
    // parent.
    for (auto* b : _buttons)
      if (b->transform()->parent() == _parts.grids[picked]->transform()) ++count;
    // Eight zones need 2 columns, so the width is 2 * 450 + 40 = 940. An empty grid still gets the
    // width of one column, 490.
    _parts.gridScroll->content->sizeDelta.x = std::max(1, Columns(count)) * ButtonOffsetX + 40;
    _parts.gridScroll->SetNormalizedPosition({0.5f, 1});
  }
}

void MediationTestSuiteController::StartWaterfall() {
  if (_mediationController) _mediationController->SetWaterfallState(true);
}

void MediationTestSuiteController::StartBannersRotation() {
  if (_bannerController) _bannerController->SetRotationState(true);
}

// Hands the zone to the presenter of its ad type. The presenters are fetched in OnEnable, so
// before the first enable this shows nothing.
void MediationTestSuiteController::ShowZone(IAdsZone* zone) {
  if (!zone) return;
  switch (zone->Type()) {
    case AdType::Banner:
      // Rotation is stopped first; otherwise it could replace the banner picked by hand.
      // StartBannersRotation turns it on again.
      if (_bannerController) _bannerController->SetRotationState(false);
      if (_mediationBanner) {
        _mediationBanner->Hide();
        _mediationBanner->Show(zone);
      }
      break;
    case AdType::Interstitial:
      if (_mediationInterstitial) _mediationInterstitial->Show("", zone);
      break;
    case AdType::Rewarded:
      if (_mediationReward) _mediationReward->Show("", zone);
      break;
    default: engine::Log::Warning("mediation test screen: a zone of no known ad type");
  }
}

// Fills columns from top to bottom and centres the set of columns around x = 0. With 10 zones
// there are 2 columns, so index 8 falls in column 1, row 1, at x = (-0.5 + 1) * 450 = 225 and y =
// -100.
engine::Vec2 MediationTestSuiteController::ButtonPosition(int index, int count) {
  const int columns = Columns(count);
  return {((1 - columns) * 0.5f + static_cast<float>(index / CountInColumn)) * ButtonOffsetX,
          static_cast<float>(index % CountInColumn) * ButtonOffsetY};
}

void MediationTestSuiteController::CreateButtons(const std::vector<IAdsZone*>& zones, engine::CanvasRect* parent) {
  const int n = static_cast<int>(zones.size());
  for (int i = 0; i < n; ++i) {
    IAdsZone* zone = zones[static_cast<size_t>(i)];
    engine::CanvasRect* r = engine::CanvasRect::Create("Zone", parent);
    r->gameObject()->SetName(ValueName(zone->ZoneData().Network) + "<" + zone->ZoneData().ZoneId + ">");
    // Anchor and pivot at the top centre match ButtonPosition, whose x is measured from the middle
    // and whose y runs down from the top.
    r->anchorMin = r->anchorMax = {0.5f, 1};
    r->pivot = {0.5f, 1};
    r->sizeDelta = {kButtonWidth, kButtonHeight};
    const engine::Vec2 at = ButtonPosition(i, n);
    r->anchoredPosition = at;
    r->transform()->SetLocalScale({1, 1, 1});
    auto* image = r->gameObject()->AddComponent<engine::CanvasImage>();
    auto* canvasButton = r->gameObject()->AddComponent<engine::CanvasButton>();
    engine::CanvasRect* text = engine::CanvasRect::Create("Label", r);
    text->Stretch({8, 4}, {8, 4});
    auto* label = text->gameObject()->AddComponent<engine::TextLabel>();
    label->SetFontSize(30);
    label->SetColor(engine::Color(0.1f, 0.1f, 0.12f, 1));
    label->SetAlignment(engine::TextAlignment::Center);
    auto* button = r->gameObject()->AddComponent<MediationTestSuiteAdsZoneButton>();
    button->SetUp(this, label, image);
    // Injection must follow AddComponent, so that the new button gets its mediation controller.
    // Without that a tap would load the zone but leave the waterfall running.
    if (_diContainer) _diContainer->InjectGameObject(r->gameObject());
    // The zone is set before the first Refresh, which returns at once without one.
    button->SetZone(zone);
    button->Refresh();
    canvasButton->OnClick += [button] { button->Click(); };
    _buttons.push_back(button);
  }
}

// Rebuilds everything, so zones added or removed since the last opening are picked up. The old
// list is cleared before SwitchAdType counts buttons, which keeps destroyed ones out of the count.
void MediationTestSuiteController::OnEnable() {
  for (MediationTestSuiteAdsZoneButton* b : _buttons)
    if (engine::World::Exists()) engine::World::Get().Destroy(b->gameObject());
  _buttons.clear();
  _mediationBanner = _mediationController ? _mediationController->Banner() : nullptr;
  _mediationInterstitial = _mediationController ? _mediationController->Interstitial() : nullptr;
  _mediationReward = _mediationController ? _mediationController->Reward() : nullptr;
  // This order must match the grids in Parts and the options of the picker, since one index serves
  // all three.
  const AbstractMediationAds* types[3] = {_mediationBanner, _mediationInterstitial, _mediationReward};
  for (int i = 0; i < 3; ++i)
    if (types[i] && _parts.grids[i]) CreateButtons(types[i]->Zones(), _parts.grids[i]);
  SwitchAdType();
}

// Gives, for example, "Cache timer: 12/30 (active)" when 12.4 seconds have passed of a 30 second
// period. Cache times are rounded while rotation times are cut to whole seconds, and the rotation
// line appears only while rotation is enabled.
std::string MediationTestSuiteController::StatusLine() const {
  const double since = std::chrono::duration<double>(engine::WallClock::Now() - _lastCacheTime).count();
  const bool waterfall = _mediationController && _mediationController->WaterfallState();
  const double repeat = _mediationController ? _mediationController->CacheRepeateTime() : 0;
  std::string line = "Cache timer: " + std::to_string(static_cast<long>(std::lround(since))) + "/" +
                     std::to_string(static_cast<long>(std::lround(repeat))) + " (" + (waterfall ? "" : "not ") +
                     "active)\n";
  if (_bannerController && _bannerController->RotationEnabled())
    line +=
        "Banner rotation timer: " + std::to_string(static_cast<int>(_bannerController->Timer())) + "/" +
        std::to_string(static_cast<int>(Advertisment::Additional::AdvertismentBannerController::BannerRotationTime));
  return line;
}

// Runs on every update, so turning the device moves the two areas without an event. Only anchors
// change, which keeps the insets given when the areas were built. A square canvas counts as
// landscape.
void MediationTestSuiteController::Relayout() {
  auto* canvas = gameObject()->GetComponentInParent<engine::Canvas>();
  if (!canvas || !_parts.gridArea || !_parts.logArea) return;
  // Landscape: the log beside the grid; portrait: under it.
  const engine::Vec2 size = canvas->size();
  if (size.x >= size.y) {
    _parts.gridArea->anchorMin = {0, 0};
    _parts.gridArea->anchorMax = {0.7f, 1};
    _parts.logArea->anchorMin = {0.7f, 0};
    _parts.logArea->anchorMax = {1, 1};
  } else {
    _parts.gridArea->anchorMin = {0, 0.45f};
    _parts.gridArea->anchorMax = {1, 1};
    _parts.logArea->anchorMin = {0, 0};
    _parts.logArea->anchorMax = {1, 0.45f};
  }
}

void MediationTestSuiteController::Update() {
  if (_parts.cacheTimeLabel) {
    std::string line = StatusLine();
    if (_parts.cacheTimeLabel->text() != line) _parts.cacheTimeLabel->SetText(line);
  }
  Relayout();
}

// Covers a screen destroyed while it is still open, when Hide would not have given the input back.
void MediationTestSuiteController::OnDestroy() { InputBlockManager::SetInputState(this, true); }

void MediationTestSuiteShowButton::Inject(engine::di::Container& c) {
  // The base class resolves its own services here, so its Inject must still be called.
  AbstractDebugActivationButton::Inject(c);
  _testSuiteController = c.TryResolve<MediationTestSuiteController>();
}

void MediationTestSuiteShowButton::Activation() {
  if (_testSuiteController) _testSuiteController->Show();
}

}  // namespace ZLK::Mediation::TestSuite

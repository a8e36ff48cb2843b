/*
 * Turns what happens in the app into short event texts and sends them through the events sender. A
 * group's text travels as the single parameter of an event whose name the groups share, with the
 * group's title as the key. The funnels group holds the current screen and announces its changes;
 * the ads group listens to that and to the ad controller, and starts its texts with the screen id.
 * The first-launch and ftue groups test a flag before they report.
 */
#include "analytics/events/EventsGroups.h"

#include <cctype>

#include "analytics/events/AnalyticsEventsData.h"
#include "analytics/events/BaseEventsSender.h"
#include "app/session/SessionService.h"
#include "engine/di/Container.h"

namespace Analytics {
namespace {
// A value with no name in its table gives empty text.
template <typename E>
std::string NameOf(E value) {
  return std::string(Common::Utils::StringEnumConverter::NameOf(value).value_or(""));
}
std::string Lower(std::string s) {
  // tolower is undefined for negative values other than EOF, and a plain char may be negative,
  // hence the cast to unsigned char.
  for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return s;
}
}  // namespace

// For a group titled "T", the text "Coloring_start" goes out as the event VANTREL_ANALYTICS with
// the parameter T=Coloring_start.
void AbstractEventsGroup::LogEvent(const std::string& value, std::function<void()> onHandedToSdk) {
  _baseEvents->LogEvent(Consts::AnalyticsRoot, {{_groupTitle(), value}}, std::move(onHandedToSdk));
}

std::string AbstractEventsGroup::GetScreenId() const { return _baseEvents->CurrentScreenId(); }

FirstLaunchEventsGroup::FirstLaunchEventsGroup(engine::di::Container& c, BaseEventsSender& baseEvents)
    : AbstractEventsGroup(baseEvents), _sessionService(c.TryResolve<SessionService>()) {}

void FirstLaunchEventsGroup::FirstLaunch() {
  if (!_sessionService || !_sessionService->IsFirstLaunch()) return;
  // The callback captures the session service and not this group, because the event may wait in a
  // queue after the group is gone. The session service must outlive that wait. The launch is
  // marked as reported only once the event is handed over, so a dropped event leaves it unmarked.
  SessionService* session = _sessionService;
  LogEvent("first_launch", [session] { session->FirstLaunchReported(); });
}

void FunnelsEventsGroup::StartScreen(LevelId levelId) {
  const auto& ids = AnalyticsEventsData::ScenesIds();
  auto it = ids.find(levelId);
  if (it != ids.end()) StartScreen(it->second);
}

void FunnelsEventsGroup::StartScreen(const std::string& screenId) {
  if (screenId.empty()) return;
  // The screen changes before the event is sent, so the OnChangeScreen handlers run ahead of the
  // "_start" event.
  SetScreen(screenId);
  LogEvent(screenId + "_start");
}

void FunnelsEventsGroup::ContinueScreen(LevelId levelId) {
  const auto& ids = AnalyticsEventsData::ScenesIds();
  auto it = ids.find(levelId);
  if (it != ids.end()) ContinueScreen(it->second);
}

// Makes the screen current without sending a start event.
void FunnelsEventsGroup::ContinueScreen(const std::string& screenId) {
  if (!screenId.empty()) SetScreen(screenId);
}

// The id is stored before the handlers run, so a handler that asks for the current screen gets the
// new one. Setting the same id again also invokes them.
void FunnelsEventsGroup::SetScreen(const std::string& screenId) {
  CurrentScreenId = screenId;
  OnChangeScreen.Invoke();
}

// The flag is cleared before the event is sent, so a repeated call sends nothing. Unlike the first
// launch, this does not wait for the hand-over.
void FtueEventsGroup::Begin() {
  if (!_isFirstStartBegin.Value()) return;
  _isFirstStartBegin.SetValue(false);
  LogEvent("ftue_begin");
}

void FtueEventsGroup::End() {
  if (!_isFirstStartEnd.Value()) return;
  _isFirstStartEnd.SetValue(false);
  LogEvent("ftue_end");
}

void CtrZlkEventsGroup::LogAction(const std::string& type, Action action) {
  LogEvent(type + "-" + (action == Action::Show ? "Show" : "Click"));
}

// The enum values index these tables, so the order of the texts must match ActivityType and
// ActionType, counted from 0. Activity 1 with action 0 gives "Rate-Open".
void CrPushRateEventsGroup::LogAction(ActivityType activity, ActionType action) {
  static constexpr const char* kActivity[] = {"Push", "Rate"};
  static constexpr const char* kAction[] = {"Open", "Agree", "Refuse"};
  LogEvent(std::string(kActivity[static_cast<int>(activity)]) + "-" + kAction[static_cast<int>(action)]);
}

CrAdsEventsGroup::CrAdsEventsGroup(engine::di::Container& c, BaseEventsSender& baseEvents)
    : AbstractEventsGroup(baseEvents), _advertismentController(c.TryResolve<Advertisment::IAdvertismentEvents>()) {}

// The controller's handlers capture this group, so they are removed before it goes; the owner
// passed to Add in Init is the key for that.
CrAdsEventsGroup::~CrAdsEventsGroup() {
  if (_advertismentController) {
    _advertismentController->OnShowed.RemoveOwner(this);
    _advertismentController->OnClicked.RemoveOwner(this);
  }
}

CrAdsEventsGroup* CrAdsEventsGroup::Init() {
  if (auto* funnels = _baseEvents->FunnelsEventsGroup())
    funnels->OnChangeScreen.Add([this] { ChangeScreenHandler(); }, this);
  if (_advertismentController) {
    _advertismentController->OnShowed.Add(
        [this](std::string id, Advertisment::AdType type, std::string tag) { AdShowedHandler(id, type, tag); }, this);
    _advertismentController->OnClicked.Add(
        [this](std::string id, Advertisment::AdType type) { AdClickedHandler(id, type); }, this);
  }
  return this;
}

void CrAdsEventsGroup::AdShowedHandler(const std::string&, Advertisment::AdType adType, const std::string& tag) {
  using Advertisment::AdType;
  // Only a banner is logged as shown from here. The show event of the full-screen types comes from
  // ShowAdElement, and without a tag they log nothing here.
  switch (adType) {
    case AdType::Interstitial:
    case AdType::Rewarded:
      // A tagged placement's full-screen ad counts as the placement's click.
      if (!tag.empty()) LogAction(adType, Action::click);
      break;
    case AdType::Banner: LogAction(adType, Action::show); break;
    case AdType::Unknown: break;
  }
}

void CrAdsEventsGroup::AdClickedHandler(const std::string&, Advertisment::AdType adType) {
  // Clicks on other types are ignored; for a tagged full-screen ad, AdShowedHandler has already
  // logged the click.
  if (adType == Advertisment::AdType::Banner) LogAction(adType, Action::click);
}

// Logs a show only when the screen differs from the cached one. The cache holds no ad type, so a
// rewarded element following an interstitial one on the same cached screen logs nothing.
void CrAdsEventsGroup::ShowAdElement(Advertisment::AdType adType) {
  if (adType == Advertisment::AdType::Banner) return;
  std::string screen = GetScreenId();
  if (_cachedScreen == screen) return;
  _cachedScreen = screen;
  LogAction(adType, Action::show);
}

// A banner shown on the Coloring screen gives "Coloring-banner-show", given the type name
// "Banner". Before any screen is set, the text starts with the dash.
void CrAdsEventsGroup::LogAction(Advertisment::AdType adType, Action action) {
  LogEvent(GetScreenId() + "-" + Lower(NameOf(adType)) + "-" + (action == Action::show ? "show" : "click"));
}

}  // namespace Analytics

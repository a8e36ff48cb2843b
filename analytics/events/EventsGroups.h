// The event groups: each sends the one event name "VANTREL_ANALYTICS" with a single string
// parameter named after the group's title, whose value says what happened.
#pragma once
#include <array>
#include <functional>
#include <string>

#include "app/ads/IAdvertismentEvents.h"
#include "app/enums/StringEnumConverter.h"
#include "app/prefs/SerializedPrefsBool.h"
#include "app/scenes/LevelId.h"
#include "engine/core/Event.h"

class SessionService;
namespace engine::di {
class Container;
}

namespace Analytics {

class BaseEventsSender;

class AbstractEventsGroup {
 public:
  explicit AbstractEventsGroup(BaseEventsSender& baseEvents) : _baseEvents(&baseEvents) {}
  virtual ~AbstractEventsGroup() = default;
  virtual std::string _groupTitle() const = 0;

  // `onHandedToSdk` runs once the event reached the back end.
  void LogEvent(const std::string& value, std::function<void()> onHandedToSdk = {});
  std::string GetScreenId() const;

 protected:
  BaseEventsSender* _baseEvents;
};

class FirstLaunchEventsGroup : public AbstractEventsGroup {
 public:
  FirstLaunchEventsGroup(engine::di::Container& c, BaseEventsSender& baseEvents);
  std::string _groupTitle() const override { return "FirstLaunch"; }
  // "first_launch" in the first run after install. The install's flag is cleared only once the
  // event reached the back end, so a run that never got that far sends it again next time.
  void FirstLaunch();

 private:
  SessionService* _sessionService = nullptr;
};

class FunnelsEventsGroup : public AbstractEventsGroup {
 public:
  using AbstractEventsGroup::AbstractEventsGroup;
  std::string _groupTitle() const override { return "Funnels"; }

  // Null until the first screen is set.
  std::optional<std::string> CurrentScreenId;
  engine::Event<> OnChangeScreen;

  void StartScreen(LevelId levelId);
  void StartScreen(const std::string& screenId);
  void ContinueScreen(LevelId levelId);
  void ContinueScreen(const std::string& screenId);
  void SetScreen(const std::string& screenId);
};

class FtueEventsGroup : public AbstractEventsGroup {
 public:
  using AbstractEventsGroup::AbstractEventsGroup;
  std::string _groupTitle() const override { return "FTUE"; }
  void Begin();
  void End();

 private:
  SerializedPrefsBool _isFirstStartBegin{"FtueBeginFirstStart", true};
  SerializedPrefsBool _isFirstStartEnd{"FtueEndFirstStart", true};
};

class CtrZlkEventsGroup : public AbstractEventsGroup {
 public:
  enum class Action { Show = 0, Click = 1 };
  using AbstractEventsGroup::AbstractEventsGroup;
  std::string _groupTitle() const override { return "CTR_ZLK"; }
  void ShowAd(const std::string& adType) { LogAction(adType, Action::Show); }
  void ClickAd(const std::string& adType) { LogAction(adType, Action::Click); }
  void ShowIcon(const std::string& iconType) { LogAction(iconType, Action::Show); }
  void ClickIcon(const std::string& iconType) { LogAction(iconType, Action::Click); }

 private:
  void LogAction(const std::string& type, Action action);
};

class CrPushRateEventsGroup : public AbstractEventsGroup {
 public:
  enum class ActivityType { Push = 0, Rate = 1 };
  enum class ActionType { Open = 0, Agree = 1, Refuse = 2 };
  using AbstractEventsGroup::AbstractEventsGroup;
  std::string _groupTitle() const override { return "CR_PUSH_RATE"; }
  void LogPushAction(ActionType action) { LogAction(ActivityType::Push, action); }
  void LogRateAction(ActionType action) { LogAction(ActivityType::Rate, action); }

 private:
  void LogAction(ActivityType activity, ActionType action);
};

class CrAdsEventsGroup : public AbstractEventsGroup {
 public:
  enum class Action { show = 0, click = 1 };
  CrAdsEventsGroup(engine::di::Container& c, BaseEventsSender& baseEvents);
  ~CrAdsEventsGroup() override;
  std::string _groupTitle() const override { return "CR_ADS"; }

  // Subscribes to the screen changes and to the ads controller's events (when one is bound).
  CrAdsEventsGroup* Init();
  void ShowAdElement(Advertisment::AdType adType);

  void AdShowedHandler(const std::string& adBehaviourId, Advertisment::AdType adType, const std::string& tag);
  void AdClickedHandler(const std::string& adBehaviourId, Advertisment::AdType adType);

 private:
  void ChangeScreenHandler() { _cachedScreen.clear(); }
  void LogAction(Advertisment::AdType adType, Action action);

  Advertisment::IAdvertismentEvents* _advertismentController = nullptr;
  std::string _cachedScreen;
};

}  // namespace Analytics

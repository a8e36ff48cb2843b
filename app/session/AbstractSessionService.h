// Creates the session record of the run in the initialise pass: whether this is the first run
// after install (flag "APP_FIRST_LAUNCH", cleared once that was reported) and whether the run was opened from the rate
// reminder.
#pragma once
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "app/prefs/SerializedPrefsBool.h"
#include "app/session/AbstractSessionData.h"
#include "engine/core/Log.h"
#include "engine/di/Interfaces.h"

namespace Common::Architecture {

template <typename T>
requires std::is_base_of_v<AbstractSessionData, T> && std::is_default_constructible_v<T>
class AbstractSessionService : public engine::di::IInitializable {
 public:
  static constexpr const char* FirstLaunchPrefsName = "APP_FIRST_LAUNCH";
  // Answers whether the app was opened from the rate reminder notification.
  using OpenedWithRateByPushQuery = std::function<bool()>;

  explicit AbstractSessionService(OpenedWithRateByPushQuery rateController)
      : _rateController(std::move(rateController)) {}

  void Initialize() override {
    // The flag stays until the first-launch report went out (FirstLaunchReported), so a run that
    // ended before that reports it again.
    bool firstLaunch = _firstLaunchPrefs.Value();
    // A record handed out before this pass stays the one record, so no caller holds a stale one.
    std::shared_ptr<T> data = GetSessionData() ? GetSessionData() : std::make_shared<T>();
    data->IsFirstLaunch = firstLaunch;
    data->OpenedWithRateByPush = _rateController ? _rateController() : false;
    SetSessionData(std::move(data));
  }

  bool IsFirstLaunch() const { return _sessionData && _sessionData->IsFirstLaunch; }
  // The first launch was reported: later runs are not first launches.
  void FirstLaunchReported() { _firstLaunchPrefs.SetValue(false); }

  // True at most once per run, and only in a run opened from the rate reminder.
  bool NeedToShowRateByPush() {
    if (_needToShowRateByPush && _sessionData && _sessionData->OpenedWithRateByPush) {
      _needToShowRateByPush = false;
      return true;
    }
    return false;
  }

 protected:
  virtual std::shared_ptr<T> GetSessionData() const { return _sessionData; }
  virtual void SetSessionData(std::shared_ptr<T> data) { _sessionData = std::move(data); }

  OpenedWithRateByPushQuery _rateController;
  std::shared_ptr<T> _sessionData;
  bool _needToShowRateByPush = true;
  SerializedPrefsBool _firstLaunchPrefs{FirstLaunchPrefsName, true};
};

}  // namespace Common::Architecture

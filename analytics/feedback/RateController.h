// Rating the app in the store and writing to the maker's support. RateController opens the store's
// rating page behind the parental gate and a connectivity check; FeedbackController composes the
// localized support mail with the device's details and opens it in the mail app; the rate gate
// offers the rate popup on every third play cycle, sharing its bookkeeping with the push gate.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "analytics/engagement/RequestCheckers.h"
#include "analytics/push/PushController.h"
#include "app/prefs/SerializedPrefsBool.h"
#include "app/prefs/SerializedPrefsInt.h"
#include "engine/core/Component.h"
#include "engine/di/Container.h"
#include "engine/di/Interfaces.h"
#include "ui/buttons/AbstractButton.h"
#include "ui/popups/PopupId.h"

class PopupManager;
namespace Common::Connectivity {
class IInternetConnection;
}
namespace ParentalControl {
class IParentalControl;
}
namespace Common::Vantrel {
class VantrelTeamHolder;
}
namespace Common {
class IDebugService;
}
namespace Localization {
class ILocalizationController;
}
namespace engine {
class IUrlOpener;
}
namespace Common::Architecture {
class SavesService;
}

namespace Feedback {

using Common::PushNotifications::DateTime;

class RateController : public engine::Component, public engine::di::IInitializable {
 public:
  using Interfaces = engine::di::Types<engine::di::IInitializable>;
  using Action = std::function<void()>;
  static constexpr const char* RateByPushData = "RateByPush";
  static constexpr const char* kAvailableKey = "Common.Rate.Available";
  static inline bool GoogleInappReviewActive = false;

  void Inject(engine::di::Container& c) override;
  void Initialize() override {}

  // Any callback may be empty; the last runs once the store page really opened.
  virtual void RateNow(Action parentalControlCallback, Action internetSuccessCallback, Action storePageOpened = {});
  // Opens the store page; rating counts as done (and the gate closes) only when it really opened.
  // True when it opened.
  virtual bool Transition();
  bool GetOpenedWithRateByPush() const;
  void CreateRatePush(const std::string& title, const std::string& body, DateTime fireDate);

  bool IsVotingAvailibale() const { return SerializedPrefsBool(kAvailableKey, true).Value(); }

 private:
  Common::Connectivity::IInternetConnection* _internetConnection = nullptr;
  ParentalControl::IParentalControl* _parentalControl = nullptr;
  Common::PushNotifications::PushController* _pushController = nullptr;
  engine::IUrlOpener* _urlOpener = nullptr;
};

class FeedbackController : public engine::di::IInitializable {
 public:
  using Interfaces = engine::di::Types<engine::di::IInitializable>;
  static constexpr const char* kSuccessKey = "Common.FeedbackSuccess";
  static constexpr const char* kTag = "FEEDBACK";

  explicit FeedbackController(engine::di::Container& c);
  void Initialize() override {}

  bool FeedbackRequestSuccess() const { return SerializedPrefsBool(kSuccessKey, false).Value(); }
  void SetFeedbackRequestSuccess(bool value) { SerializedPrefsBool(kSuccessKey, false).SetValue(value); }

  std::string GetRateFeedbackSubject();
  std::string GetFeedbackSubject();
  std::string GetFeedbackBody(const std::string& userText);
  // Logs the two lines; on Android opens the mail. True only when the mail app was really opened.
  bool OpenMailTemplate(const std::string& emailAdress, const std::string& subject, const std::string& body);
  std::string GetDeviceModel() const;
  std::string GetOsVersion() const;
  std::string GetNetworkType() const;

  // "mailto:{address}?subject={subject}&body={body}", subject and body form-escaped with every
  // "+" then written "%20", so spaces stay spaces and a typed "+" stays a plus.
  static std::string MailUrl(const std::string& address, const std::string& subject, const std::string& body);
  static std::string EscapeForMail(const std::string& text);
  // "yyyy-MM-dd HH:mm:ss (UTC+03)" of the wall clock's local time.
  static std::string LocalDateText();

 private:
  // The localized format under `key` filled with `args`; a format whose places do not fit its
  // arguments gives the English one (logged), and a broken English one the empty string.
  std::string Format(const std::string& key, const std::vector<std::string>& args);
  std::string LanguageUpper() const;

  Common::IDebugService* _debugService = nullptr;
  Localization::ILocalizationController* _localizationController = nullptr;
  engine::IUrlOpener* _urlOpener = nullptr;
};

// C#-style "{0}" places; false for a place past the arguments, an unclosed brace or a stray one.
bool FormatPlaces(const std::string& format, const std::vector<std::string>& args, std::string& out);

class LocalFeedbackRequestChecker : public IFeedbackRequestChecker {
 public:
  using Interfaces = engine::di::Types<IFeedbackRequestChecker>;
  static constexpr const char* kLastCycleKey = "Common.Services.Feedback";

  explicit LocalFeedbackRequestChecker(engine::di::Container& c);
  bool CheckFeedbackRequest() override;
  bool NeedToShow() override;

 private:
  RateController* _rateController = nullptr;
  FeedbackController* _feedbackController = nullptr;
  Common::Architecture::SavesService* _savesService = nullptr;
};

class RateButton : public AbstractButton {
 public:
  void Inject(engine::di::Container& c) override;
  void ButtonAction() override;
  virtual void ParentalControlSuccess() {}
  virtual void InternetSuccess() {}

 protected:
  RateController* _rateController = nullptr;
};

class BaseFeedbackButon : public AbstractButton {
 public:
  void Inject(engine::di::Container& c) override;
  void ButtonAction() override;
  virtual void CheckInternet();
  void Transition();

 protected:
  FeedbackController* _feedbackController = nullptr;
  Common::Connectivity::IInternetConnection* _internetConnection = nullptr;
  ParentalControl::IParentalControl* _parentalControl = nullptr;
  Common::Vantrel::VantrelTeamHolder* _vantrelTeamHolder = nullptr;
};

class CustomPopupFeedbackButton : public BaseFeedbackButon {
 public:
  PopupId _customLostInternetPopupId = PopupId::Settings;
  void Inject(engine::di::Container& c) override;
  void CheckInternet() override;

 protected:
  PopupManager* _popupManager = nullptr;
};

}  // namespace Feedback

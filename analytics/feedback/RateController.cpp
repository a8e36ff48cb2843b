/*
 * Opens the store's rating page, composes and opens support mails, and decides on which play cycle
 * to ask for a rating. A rating request passes the parental gate, then the connectivity check,
 * then the URL opener, each step starting the next through a callback. Only a store page that
 * opened clears the stored availability flag, and the rate gate reads that flag before it asks
 * again. Mail subjects and bodies are built from localized formats with numbered places and are
 * escaped into a mailto link. The buttons are thin starters of these chains. Services are resolved
 * optionally, so the code tests them for null before use.
 */
#include "analytics/feedback/RateController.h"

#include <cctype>
#include <cstdio>

#include "app/connectivity/IInternetConnection.h"
#include "app/debug/BuildVersionHolder.h"
#include "app/debug/IDebugService.h"
#include "app/files/FileManager.h"
#include "app/files/SavesService.h"
#include "app/localization/ILocalizationController.h"
#include "app/localization/LocalizationLanguage.h"
#include "app/localization/LocalizationUtils.h"
#include "app/parental/IParentalControl.h"
#include "app/parental/ParentalControlSettings.h"
#include "app/platform/AppPlatform.h"
#include "app/vantrel/ServicesIds.h"
#include "app/vantrel/VantrelTeamHolder.h"
#include "engine/core/Color.h"
#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/di/Container.h"
#include "engine/platform/DeviceSystem.h"
#include "engine/platform/IUrlOpener.h"
#include "engine/platform/NetworkReachability.h"
#include "ui/popups/PopupManager.h"

namespace Feedback {
namespace {
using ParentalControl::ParentalControlSettings;
const engine::Color kGreen{0, 1, 0, 1};
}  // namespace

void RateController::Inject(engine::di::Container& c) {
  _internetConnection = c.TryResolve<Common::Connectivity::IInternetConnection>();
  _parentalControl = c.TryResolve<ParentalControl::IParentalControl>();
  _pushController = c.TryResolve<Common::PushNotifications::PushController>();
  _urlOpener = c.TryResolve<engine::IUrlOpener>();
}

// Builds the chain back to front: `passed` holds a copy of `online`, and both hold copies of the
// callbacks, so the gate and the connection check may answer after this call has returned. The
// controller itself is held by pointer and must still exist then. Without a connection service the
// check is skipped and the store page is tried at once.
void RateController::RateNow(Action parentalControlCallback, Action internetSuccessCallback, Action storePageOpened) {
  auto online = [this, internetSuccessCallback, storePageOpened] {
    if (internetSuccessCallback) internetSuccessCallback();
    if (Transition() && storePageOpened) storePageOpened();
  };
  auto passed = [this, parentalControlCallback, online] {
    // Runs before the connection check, so the caller hears of a passed gate even when the device
    // turns out to be offline.
    if (parentalControlCallback) parentalControlCallback();
    if (_internetConnection) _internetConnection->CheckConnection(online, {}, LostInternetMessage::transition);
    else online();
  };
  // A missing gate stops the request instead of letting it through, unlike a missing connection
  // service.
  if (_parentalControl)
    _parentalControl->ControlTransition(passed, ParentalControlSettings::AppParentalControlShowMode);
  else engine::Log::Error("RateController: no parental gate is bound; the store page stays closed");
}

bool RateController::Transition() {
  bool opened = _urlOpener && _urlOpener->Open(Common::ServicesIds::VotingURL());
  if (!opened) {
    engine::Log::Warning("RateController: the store page did not open; rating stays available");
    return false;
  }
  // Written only after a successful open, so a failed attempt leaves the flag as it was.
  // IsVotingAvailibale reads the same key, and from here on NeedToShow returns false.
  SerializedPrefsBool(kAvailableKey, true).SetValue(false);
  return true;
}

// Compares the whole marker without regard to case: "ratebypush" matches, while "RateByPush2"
// fails on its length of 11 against 10. The casts to unsigned char are needed because std::tolower
// is undefined for negative char values.
bool RateController::GetOpenedWithRateByPush() const {
  if (!_pushController) return false;
  std::string data = _pushController->LastNotificationData();
  std::string marker = RateByPushData;
  if (data.size() != marker.size()) return false;
  for (size_t i = 0; i < data.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(data[i])) != std::tolower(static_cast<unsigned char>(marker[i])))
      return false;
  return true;
}

// Attaches the marker that GetOpenedWithRateByPush looks for, so the two must keep using the same
// constant.
void RateController::CreateRatePush(const std::string& title, const std::string& body, DateTime fireDate) {
  if (_pushController) _pushController->CreateLocalPush(title, body, fireDate, RateByPushData);
}

// Copies plain text and replaces each place in one pass: "{0}: {{x}}" with the argument "a" gives
// "a: {x}". On false, `out` may hold the part written so far, so callers must not use it. It is
// cleared first and so must not be the same string as the format or an argument. Repeated places
// are allowed, and arguments without a place go unnoticed.
bool FormatPlaces(const std::string& format, const std::vector<std::string>& args, std::string& out) {
  out.clear();
  for (size_t i = 0; i < format.size(); ++i) {
    char ch = format[i];
    // The brace that ends a place is skipped together with the place, so one met here is either
    // half of a doubled pair or a stray.
    if (ch == '}') {
      if (i + 1 < format.size() && format[i + 1] == '}') {
        out += '}';
        ++i;
        continue;
      }
      return false;
    }
    if (ch != '{') {
      out += ch;
      continue;
    }
    if (i + 1 < format.size() && format[i + 1] == '{') {
      out += '{';
      ++i;
      continue;
    }
    size_t close = format.find('}', i);
    if (close == std::string::npos || close == i + 1) return false;
    size_t index = 0;
    for (size_t k = i + 1; k < close; ++k) {
      // Accepts at most three digits, which keeps the index at 999 or below and rules out
      // overflow. Forms such as "{0:x}" or "{0,5}" fail on the first character that is not a
      // digit.
      if (!std::isdigit(static_cast<unsigned char>(format[k])) || k - i > 3) return false;
      index = index * 10 + static_cast<size_t>(format[k] - '0');
    }
    // With two arguments "{1}" is the last valid place and "{2}" makes the whole format fail.
    if (index >= args.size()) return false;
    out += args[index];
    // Moves to the closing brace; the loop's own step then goes past it.
    i = close;
  }
  return true;
}

FeedbackController::FeedbackController(engine::di::Container& c)
    : _debugService(c.TryResolve<Common::IDebugService>()),
      _localizationController(c.TryResolve<Localization::ILocalizationController>()),
      _urlOpener(c.TryResolve<engine::IUrlOpener>()) {}

// Tries the current language first and loads the English file only when that text does not fit. An
// empty text counts as fitting, so without a localization controller the result is empty and no
// fallback takes place.
std::string FeedbackController::Format(const std::string& key, const std::vector<std::string>& args) {
  std::string format = _localizationController ? _localizationController->GetText(key) : "";
  std::string out;
  if (FormatPlaces(format, args, out)) return out;
  engine::Log::Error("FeedbackController: the text of \"" + key + "\" in \"" +
                     (_localizationController ? _localizationController->CurrentLanguageCode() : "") +
                     "\" does not fit its " + std::to_string(args.size()) + " places; the English text is used");
  auto english = Common::Utils::FileManager::LoadFromResources<Localization::LocalizationLanguage>(
      Localization::LocalizationUtils::GetLanguageFileResourcesPath("en"));
  if (english) {
    auto it = english->TextValues.find(key);
    // The second attempt can reuse `out`, because FormatPlaces clears whatever the failed one left
    // there.
    if (it != english->TextValues.end() && FormatPlaces(it->second, args, out)) return out;
  }
  engine::Log::Error("FeedbackController: no usable English text of \"" + key + "\"; left empty");
  return "";
}

std::string FeedbackController::LanguageUpper() const {
  std::string code = _localizationController ? _localizationController->CurrentLanguageCode() : "";
  for (char& ch : code) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return code;
}

// The order of the arguments is a contract with the texts: {0} is the kind of mail, {1} the app's
// name, {2} the version and {3} the language. GetFeedbackSubject fills the same format and differs
// only in the kind.
std::string FeedbackController::GetRateFeedbackSubject() {
  std::string kind = _localizationController ? _localizationController->GetText("Feedback.Mail.Rate") : "";
  std::string app = _localizationController ? _localizationController->GetText("Common.AppName") : "";
  return Format("Feedback.Mail.Title", {kind, app, Common::BuildVersionHolder::GetVersion(), LanguageUpper()});
}

std::string FeedbackController::GetFeedbackSubject() {
  std::string kind = _localizationController ? _localizationController->GetText("Feedback.Mail.Feedback") : "";
  std::string app = _localizationController ? _localizationController->GetText("Common.AppName") : "";
  return Format("Feedback.Mail.Title", {kind, app, Common::BuildVersionHolder::GetVersion(), LanguageUpper()});
}

// The format may use {0} to {5} in this order. An empty user text, as the feedback button passes,
// simply leaves its place blank.
std::string FeedbackController::GetFeedbackBody(const std::string& userText) {
  return Format("Feedback.Mail.Body",
                {userText, GetDeviceModel(), GetNetworkType(), GetOsVersion(), LanguageUpper(), LocalDateText()});
}

std::string FeedbackController::LocalDateText() {
  auto now = engine::WallClock::Now();
  std::tm local = engine::WallClock::ToLocal(now);
  char date[32];
  std::strftime(date, sizeof date, "%Y-%m-%d %H:%M:%S", &local);
  // The offset is in seconds east of UTC: 10800 gives 3 and prints "+03", while -18000 gives -5
  // and prints "-05". The sign is printed separately, so the number is made positive first.
  long hours = local.tm_gmtoff / 3600;
  char zone[48];
  std::snprintf(zone, sizeof zone, " (UTC%c%02ld)", local.tm_gmtoff < 0 ? '-' : '+',
                (hours < 0 ? -hours : hours) % 100);
  return std::string(date) + zone;
}

std::string FeedbackController::GetDeviceModel() const { return engine::DeviceSystem::Model(); }
std::string FeedbackController::GetOsVersion() const { return engine::DeviceSystem::OperatingSystem(); }
// A desktop reaches the network through its local-area network; it has no carrier network.
std::string FeedbackController::GetNetworkType() const {
  return engine::NetworkReachability::IsReachable() ? "Wi-Fi" : "";
}

// Works in two passes. The first writes a space as "+" and a typed plus as "%2B", so each "+" seen
// by the second pass stands for a space. "a+b c" becomes "a%2Bb+c" and then "a%2Bb%20c".
std::string FeedbackController::EscapeForMail(const std::string& text) {
  static const char* kHex = "0123456789ABCDEF";
  std::string form;
  // The bytes must be unsigned: a negative value would give a negative index into the hex digits.
  for (unsigned char ch : text) {
    if (std::isalnum(ch) || ch == '-' || ch == '_' || ch == '.' || ch == '*') form += static_cast<char>(ch);
    else if (ch == ' ') form += '+';
    else {
      form += '%';
      form += kHex[ch >> 4];
      form += kHex[ch & 15];
    }
  }
  std::string out;
  for (char ch : form) out += ch == '+' ? std::string("%20") : std::string(1, ch);
  return out;
}

// Only the subject and body are escaped; the address goes in as given and must already be in a
// form that a link accepts.
std::string FeedbackController::MailUrl(const std::string& address, const std::string& subject,
                                        const std::string& body) {
  return "mailto:" + address + "?subject=" + EscapeForMail(subject) + "&body=" + EscapeForMail(body);
}

bool FeedbackController::OpenMailTemplate(const std::string& emailAdress, const std::string& subject,
                                          const std::string& body) {
  if (_debugService) {
    _debugService->Log(kTag, "Subject: " + subject, kGreen);
    _debugService->Log(kTag, "Body: " + body, kGreen);
  }
  // Comes after the logging, so the composed mail can be read in the debug log on platforms where
  // it is not opened.
  if (!Common::AppPlatform::IsAndroid()) return false;
  if (!_urlOpener) {
    engine::Log::Error("FeedbackController: no URL opener is bound; the mail is not opened");
    return false;
  }
  return _urlOpener->Open(MailUrl(emailAdress, subject, body));
}

LocalFeedbackRequestChecker::LocalFeedbackRequestChecker(engine::di::Container& c)
    : _rateController(c.TryResolve<RateController>()),
      _feedbackController(c.TryResolve<FeedbackController>()),
      _savesService(c.TryResolve<Common::Architecture::SavesService>()) {}

// Only reads, so it can be called repeatedly. Cycles 3, 6, 9 and so on qualify; 7 does not, since
// (7 - 3) % 3 is 1. A cycle already recorded under either key is refused.
bool LocalFeedbackRequestChecker::CheckFeedbackRequest() {
  if (!_savesService) return false;
  int c = _savesService->CycleNumber();
  if (c == SerializedPrefsInt(kLastCycleKey, 0).Value() ||
      c == SerializedPrefsInt(Common::PushNotifications::LocalPushRequestChecker::kLastCycleKey, 0).Value())
    return false;
  return c == 3 || (c >= 4 && (c - 3) % 3 == 0);
}

// Has a side effect: a true answer records the cycle under both keys, so a second call in the same
// cycle returns false. Ask only when the popup will really be shown.
bool LocalFeedbackRequestChecker::NeedToShow() {
  if (_rateController && !_rateController->IsVotingAvailibale()) return false;
  if (_feedbackController && _feedbackController->FeedbackRequestSuccess()) return false;
  if (!CheckFeedbackRequest()) return false;
  // The saves service needs no test here, because CheckFeedbackRequest returns true only when it
  // exists.
  int c = _savesService->CycleNumber();
  SerializedPrefsInt(kLastCycleKey, 0).SetValue(c);
  SerializedPrefsInt(Common::PushNotifications::LocalPushRequestChecker::kLastCycleKey, 0).SetValue(c);
  return true;
}

void RateButton::Inject(engine::di::Container& c) {
  AbstractButton::Inject(c);
  _rateController = c.TryResolve<RateController>();
}

void RateButton::ButtonAction() {
  if (_rateController) _rateController->RateNow([this] { ParentalControlSuccess(); }, [this] { InternetSuccess(); });
}

void BaseFeedbackButon::Inject(engine::di::Container& c) {
  AbstractButton::Inject(c);
  _feedbackController = c.TryResolve<FeedbackController>();
  _internetConnection = c.TryResolve<Common::Connectivity::IInternetConnection>();
  _parentalControl = c.TryResolve<ParentalControl::IParentalControl>();
  _vantrelTeamHolder = c.TryResolve<Common::Vantrel::VantrelTeamHolder>();
}

// Runs gate, connection check and mail in turn. CheckInternet is virtual, so a subclass can
// replace that step alone. Unlike RateNow, a missing connection service ends the chain.
void BaseFeedbackButon::ButtonAction() {
  if (_parentalControl)
    _parentalControl->ControlTransition([this] { CheckInternet(); },
                                        ParentalControlSettings::AppParentalControlShowMode);
}

void BaseFeedbackButon::CheckInternet() {
  if (_internetConnection)
    _internetConnection->CheckConnection([this] { Transition(); }, {}, LostInternetMessage::transition);
}

void BaseFeedbackButon::Transition() {
  if (!_feedbackController) return;
  std::string address = _vantrelTeamHolder ? _vantrelTeamHolder->GetSupportEmail()
                                           : Common::Vantrel::VantrelTeamHolder::DefaultSupportEmail;
  _feedbackController->OpenMailTemplate(address, _feedbackController->GetFeedbackSubject(),
                                        _feedbackController->GetFeedbackBody(""));
}

void CustomPopupFeedbackButton::Inject(engine::di::Container& c) {
  BaseFeedbackButon::Inject(c);
  _popupManager = c.TryResolve<PopupManager>();
}

// Replaces the standard lost-connection message with a popup of the button's choice. The failure
// callback holds copies of the manager and the id, so it does not read the button.
void CustomPopupFeedbackButton::CheckInternet() {
  if (!_internetConnection) return;
  PopupManager* popups = _popupManager;
  PopupId id = _customLostInternetPopupId;
  _internetConnection->CheckConnection([this] { Transition(); },
                                       [popups, id] {
                                         if (popups) popups->ShowPopup(id);
                                       },
                                       LostInternetMessage::none);
}

}  // namespace Feedback

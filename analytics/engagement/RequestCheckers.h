// The gates the colouring scene asks before it starts: is a rate-us request due, is a
// notification-permission request due. Until the engagement services exist the app binds the
// quiet checkers, which never ask for anything.
#pragma once

namespace Feedback {
class IFeedbackRequestChecker {
 public:
  virtual ~IFeedbackRequestChecker() = default;
  virtual bool CheckFeedbackRequest() = 0;
  virtual bool NeedToShow() = 0;
};

class QuietFeedbackRequestChecker : public IFeedbackRequestChecker {
 public:
  bool CheckFeedbackRequest() override { return false; }
  bool NeedToShow() override { return false; }
};
}  // namespace Feedback

namespace Common::PushNotifications {
class IPushRequestChecker {
 public:
  virtual ~IPushRequestChecker() = default;
  virtual bool CheckPushRequest() = 0;
  virtual bool NeedToShow() = 0;
};

class QuietPushRequestChecker : public IPushRequestChecker {
 public:
  bool CheckPushRequest() override { return false; }
  bool NeedToShow() override { return false; }
};
}  // namespace Common::PushNotifications

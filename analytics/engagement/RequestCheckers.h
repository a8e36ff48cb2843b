// The gates the colouring scene asks before it starts: is a rate-us request due, is a
// notification-permission request due. The real gates are analytics/feedback's
// LocalFeedbackRequestChecker and analytics/push's LocalPushRequestChecker.
#pragma once

namespace Feedback {
class IFeedbackRequestChecker {
 public:
  virtual ~IFeedbackRequestChecker() = default;
  virtual bool CheckFeedbackRequest() = 0;
  virtual bool NeedToShow() = 0;
};
}  // namespace Feedback

namespace Common::PushNotifications {
class IPushRequestChecker {
 public:
  virtual ~IPushRequestChecker() = default;
  virtual bool CheckPushRequest() = 0;
  virtual bool NeedToShow() = 0;
};
}  // namespace Common::PushNotifications

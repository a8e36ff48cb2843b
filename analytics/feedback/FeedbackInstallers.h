// Binds the feedback service and the rate gate, and the rate service on an object of its own.
#pragma once
#include "analytics/feedback/RateController.h"
#include "engine/di/Container.h"

namespace Feedback {

namespace FeedbackInstaller {
template <typename TController, typename TChecker>
void Install(engine::di::Container& c) {
  c.BindAs<TController, engine::di::IInitializable, TController>();
  c.BindInterfacesAndSelfTo<TChecker>();
}
}  // namespace FeedbackInstaller

namespace RateInstaller {
inline void Install(engine::di::Container& c, bool googleInappReviewActive) {
  RateController::GoogleInappReviewActive = googleInappReviewActive;
  c.BindInterfacesAndSelfTo<RateController>().FromNewComponentOnNewGameObject("RateController");
}
}  // namespace RateInstaller

}  // namespace Feedback

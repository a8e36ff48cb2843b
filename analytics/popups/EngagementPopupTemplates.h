// The templates of the push-permission popup (150) and the rate popup (151), drawn as shapes.
#pragma once

namespace Analytics::EngagementPopupTemplates {

inline constexpr const char* kPushPopupPath = "Popups/PushRequestPopup";
inline constexpr const char* kRatePopupPath = "Popups/RatePopup";

// Registers both; registering again replaces them.
void Register();

}  // namespace Analytics::EngagementPopupTemplates

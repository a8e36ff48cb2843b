#include "app/consent/DataPrivacyOptInFlow.h"

#include "engine/platform/PlayerSettings.h"

// Our player has one switch for all three reports.
void DataPrivacyOptInFlow::DisableAnalyticsCompletely() { engine::PlayerSettings::DisableAnalyticsCompletely(); }

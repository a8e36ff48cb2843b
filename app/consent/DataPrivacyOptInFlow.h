// Switches the engine's own analytics, device statistics and performance reporting off at start.
#pragma once

class DataPrivacyOptInFlow {
 public:
  static void DisableAnalyticsCompletely();
};

/*
 * Supplies a default record to early readers; the initialise pass later fills that same object.
 */
#include "app/session/SessionService.h"

SessionData& SessionService::Data() {
  if (!GetSessionData()) {
    engine::Log::Warning("session: Data read before the session service was initialised, using defaults");
    SetSessionData(std::make_shared<SessionData>());
  }
  return *GetSessionData();
}

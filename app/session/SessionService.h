// Holds the one shared session record of the run.
#pragma once
#include "app/session/AbstractSessionService.h"
#include "app/session/SessionData.h"

class SessionService : public Common::Architecture::AbstractSessionService<SessionData> {
 public:
  using AbstractSessionService::AbstractSessionService;

  // The record; callers read and write its fields directly. Before the initialise pass it is a
  // record with the defaults (and a log line), so an early caller never holds nothing.
  SessionData& Data();
};

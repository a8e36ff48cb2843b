/*
 * Stores the quit request in the current RunContext; the first Quit sets the flag and the code,
 * and later calls return before they change or log anything.
 */
#include "engine/platform/Application.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/RunContext.h"

namespace engine {
namespace {
struct QuitRequest {
  bool requested = false;
  int exitCode = 0;
};
QuitRequest& S() { return RunContext::Current().get<QuitRequest>(); }
}  // namespace

void Application::Quit(int exitCode) {
  QuitRequest& s = S();
  if (s.requested) return;
  s.requested = true;
  s.exitCode = exitCode;
  Log::Info("app: quit asked, exit code " + std::to_string(exitCode));
}

bool Application::IsQuitRequested() { return S().requested; }
int Application::ExitCode() { return S().exitCode; }

}  // namespace engine

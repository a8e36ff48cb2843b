/*
 * Turns clicks on a canvas button into the opening of a developer screen. While locked, Presed
 * notes the time of the press and Action measures the hold on the click; a long enough hold asks
 * the parental gate, whose approval sets the unlock. The unlock lives in the run context, not in
 * the button, so the other spots see it too.
 */
#include "debug/DebugActivationButton.h"

#include <chrono>

#include "app/parental/IParentalControl.h"
#include "app/platform/AppPlatform.h"
#include "debug/DebugPanel.h"
#include "engine/canvas/CanvasButton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RunContext.h"
#include "engine/di/Container.h"

namespace Common::Debug {
namespace {
// One unlock for every activation spot of the run.
struct DebugUnlock {
  bool unlocked = false;
};
}  // namespace

bool AbstractDebugActivationButton::Unlocked() { return engine::RunContext::Current().get<DebugUnlock>().unlocked; }

void AbstractDebugActivationButton::SetUnlocked(bool unlocked) {
  engine::RunContext::Current().get<DebugUnlock>().unlocked = unlocked;
}

void AbstractDebugActivationButton::Inject(engine::di::Container& c) {
  _parentalControl = c.TryResolve<ParentalControl::IParentalControl>();
}

void AbstractDebugActivationButton::Awake() {
  auto* button = gameObject()->GetComponent<engine::CanvasButton>();
  if (!button) return;
  button->OnDown += [this] { Presed(); };
  button->OnClick += [this] { Action(); };
  button->OnUp += [this] { Released(); };
}

void AbstractDebugActivationButton::Presed() {
  if (!Unlocked()) _pressedDateTime = engine::WallClock::Now();
}

void AbstractDebugActivationButton::Action() {
  if (AppPlatform::IsDebugBuild() || Unlocked()) {
    Activation();
    return;
  }
  if (!_pressedDateTime) return;
  const double held = std::chrono::duration<double>(engine::WallClock::Now() - *_pressedDateTime).count();
  // The noted press is used up before the test, so every attempt needs its own full hold: 4.9
  // seconds fails, and a further short press adds nothing to it.
  _pressedDateTime.reset();
  if (held < kUnlockHoldSeconds) return;
  if (!_parentalControl) {
    engine::Log::Warning("debug panel: no parental gate to ask, the activation stays locked");
    return;
  }
  // An adult answers first, so a child holding the corner never gets in.
  _parentalControl->ControlTransition(
      [] {
        // Nothing of the button is captured, so the answer may arrive after the button is gone.
        SetUnlocked(true);
        engine::Log::Info("debug panel: unlocked");
      },
      ParentalControl::ParentalControlShowMode::Popup);
}

void DebugPanelActivationButton::Inject(engine::di::Container& c) {
  AbstractDebugActivationButton::Inject(c);
  // A panel given through SetPanel before injection is kept.
  if (!_panel) _panel = c.TryResolve<DebugPanel>();
}

void DebugPanelActivationButton::Activation() {
  if (_panel) _panel->SetEnabled(!_panel->Enabled());
}

}  // namespace Common::Debug

// The hidden spot that opens developer screens. In a debug build every tap activates it. In a
// release build it is locked: only a press held for kUnlockHoldSeconds, then a right answer to the
// parental gate, unlocks it (for every such spot, until the process ends); the tap that unlocked
// does not activate, the next one does.
#pragma once
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/WallClock.h"
#include "engine/di/Container.h"

namespace ParentalControl {
class IParentalControl;
}

namespace Common::Debug {

class DebugPanel;

class AbstractDebugActivationButton : public engine::Component {
 public:
  static constexpr double kUnlockHoldSeconds = 5.0;

  static bool Unlocked();
  static void SetUnlocked(bool unlocked);

  void Inject(engine::di::Container& c) override;
  // Hooks the canvas button on this object.
  void Awake() override;

  void Presed();
  void Action();
  void Released() {}
  virtual void Activation() = 0;

 private:
  ParentalControl::IParentalControl* _parentalControl = nullptr;
  std::optional<engine::WallClock::TimePoint> _pressedDateTime;
};

class DebugPanelActivationButton : public AbstractDebugActivationButton {
 public:
  void Inject(engine::di::Container& c) override;
  void SetPanel(DebugPanel* panel) { _panel = panel; }
  void Activation() override;

 private:
  DebugPanel* _panel = nullptr;
};

}  // namespace Common::Debug

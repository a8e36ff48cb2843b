// Shows the start-up windows one after another in the order of its list: each turn takes the
// first window that needs showing and was not shown yet, reading the windows' conditions at that
// moment, so an age stored by one age window keeps a later one from showing. Raises OnEnd when
// none is left.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/logo/AbstractLogoWindow.h"

namespace Logo::DefaultScreens {

class LogoController : public engine::Component {
 public:
  engine::Event<> OnEnd;

  std::vector<AbstractLogoWindow*> _logoWindows;  // in showing order

  void ShowNextWindow();
  void StartLogoCycle() { ShowNextWindow(); }
  void CompleteLogo() { OnEnd.Invoke(); }

  AbstractLogoWindow* CurrentWindow() const { return _currentWindow; }

 private:
  void CurrentWindowEnded();

  AbstractLogoWindow* _currentWindow = nullptr;
};

}  // namespace Logo::DefaultScreens

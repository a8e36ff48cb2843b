// The advertising-consent window: shown only while the consent provider has no answer. Its start
// page asks; a result button records the answer and turns to the agree or disagree page, whose
// accept button ends the window.
#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "game/logo/AbstractLogoWindow.h"
#include "ui/buttons/AbstractButton.h"

namespace Advertisment {
class IAskForConsent;
}

namespace Logo::DefaultScreens {

class WindowAskForConsent : public AbstractLogoWindow {
 public:
  engine::GameObject* _window = nullptr;
  std::vector<engine::GameObject*> _startPageObjs;
  std::vector<engine::GameObject*> _agreePageObjs;
  std::vector<engine::GameObject*> _disagreePageObjs;

  void Inject(engine::di::Container& c) override;
  void Awake() override;
  // Without a provider nobody could record an answer: the window stays away.
  bool NeedToShow() const override;
  void Show() override;
  void Hide() override;
  void ConsentGetResult(bool result);

 private:
  Advertisment::IAskForConsent* _askForConsent = nullptr;
};

class ButtonConsentResult : public AbstractButton {
 public:
  WindowAskForConsent* _windowAskForConsent = nullptr;
  bool _result = false;

  void ButtonAction() override;
};

}  // namespace Logo::DefaultScreens

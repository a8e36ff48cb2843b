#include "ui/back/CloseAppButton.h"

#include "app/localization/ILocalizationController.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"

void CloseAppButton::Inject(engine::di::Container& c) {
  AbstractButton::Inject(c);
  _localizationController = c.TryResolve<Localization::ILocalizationController>();
  _systemDialogService = c.TryResolve<Common::Dialogs::ISystemDialogService>();
}

void CloseAppButton::ButtonAction() {
  if (_isShowed) return;
  if (!_systemDialogService) {
    // Closing without the question would let a toddler quit with one tap.
    engine::Log::Error("CloseAppButton: no system dialog service; the app is not closed");
    return;
  }
  _isShowed = true;
  _systemDialogService->Show(CloseAppDialog());
}

Common::Dialogs::MobileSystemDialog CloseAppButton::CloseAppDialog() {
  using Common::Dialogs::MobileSystemDialogButton;
  // The answer may come after the scene (and this button) is gone; quitting still holds.
  engine::Ref<CloseAppButton> self(this);
  auto again = [self] {
    if (CloseAppButton* b = self.get()) b->_isShowed = false;
  };
  std::vector<MobileSystemDialogButton> buttons;
  buttons.emplace_back(Text(YesKey), [self] {
    if (CloseAppButton* b = self.get()) b->_isShowed = false;
    engine::Application::Quit(0);
  });
  buttons.emplace_back(Text(NoKey), again);
  // A dialog closed without an answer is no "yes": it may be asked again.
  return {Text(TitleKey), Text(BodyKey), std::move(buttons), again};
}

std::string CloseAppButton::Text(const char* key) {
  if (_localizationController) return _localizationController->GetText(key);
  engine::Log::Error(std::string("CloseAppButton: no localization; the dialog shows the key ") + key);
  return key;
}

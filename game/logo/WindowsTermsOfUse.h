// The terms-of-use window: shown until it was accepted once. The preference reads true while the
// window is still to show; hiding the window answers it.
#pragma once
#include "app/prefs/SerializedPrefsBool.h"
#include "engine/core/GameObject.h"
#include "game/logo/AbstractLogoWindow.h"

namespace Logo::DefaultScreens {

class WindowsTermsOfUse : public AbstractLogoWindow {
 public:
  static constexpr const char* NeedToShowPrefsName = "TERMSOFUSE_ANSWERED";

  engine::GameObject* _window = nullptr;

  void Awake() override;
  bool NeedToShow() const override { return _needToShow.GetValue(); }
  void Show() override;
  void Hide() override;

 private:
  SerializedPrefsBool _needToShow{NeedToShowPrefsName, true};
};

}  // namespace Logo::DefaultScreens

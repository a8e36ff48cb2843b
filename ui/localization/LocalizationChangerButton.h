// A language button: picks its language by hand and shows, by tint and by which objects are on,
// whether that language is the current one.
#pragma once
#include <string>
#include <vector>

#include "app/localization/ILocalizationController.h"
#include "engine/core/Color32.h"
#include "engine/core/GameObject.h"
#include "ui/buttons/AbstractButton.h"
#include "ui/sprites/UniversalSprite.h"

namespace Localization {

class LocalizationChangerButton : public AbstractButton {
 public:
  void Inject(engine::di::Container& c) override;
  void OnEnable() override;
  void OnDisable() override;
  void ButtonAction() override;
  virtual void OnLocalizationChanged(const std::string& languageCode);

  ILocalizationController* _localizationController = nullptr;
  std::string _localizationCode;
  UniversalSprite* _stateSprite = nullptr;
  engine::Color32 _activeColor{143, 202, 0, 255};
  engine::Color32 _inactiveColor{195, 201, 188, 255};
  std::vector<engine::GameObject*> _activeStateObjects;
  std::vector<engine::GameObject*> _inativeStateObjects;

 private:
  bool _subscribed = false;
};

}  // namespace Localization

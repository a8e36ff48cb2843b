// A button of an index radio group: shows its activated look while it is the group's pick.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "ui/buttons/AbstractButton.h"

namespace Common::Ui {

class RadioGroup;

class RadioButton : public AbstractButton {
 public:
  engine::GameObject* _deactivated = nullptr;
  engine::GameObject* _activated = nullptr;

  void RegisterGroup(RadioGroup* radioGroup);
  void ButtonAction() override;
  virtual void Activate();
  virtual void Deactivate();

 protected:
  // Weak: the group may go first when a scene is torn down.
  engine::Ref<RadioGroup> _radioGroup;
};

}  // namespace Common::Ui

// Settings-screen button that flips one or more sound groups on or off and shows the state of
// the first one.
#pragma once
#include <vector>

#include "app/sound/SoundGroup.h"
#include "ui/buttons/AbstractButton.h"

namespace engine {
class GameObject;
}

namespace Common::Sounds {

class SwitchSoundGroupButton : public AbstractButton {
 public:
  std::vector<SoundGroup> _groups;
  std::vector<engine::GameObject*> _activatedSprite;    // shown while the first group is on
  std::vector<engine::GameObject*> _deactivatedSprite;  // shown while it is off

  void Awake() override;
  void ButtonAction() override;
  // Shows the state read now; changes made elsewhere show only at the next press.
  void Refresh();
};

}  // namespace Common::Sounds

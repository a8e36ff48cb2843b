/*
 * Switches the state of every listed sound group on a click, then shows one of two sets of objects
 * to match. Awake runs the same refresh to set the first picture.
 */
#include "ui/buttons/SwitchSoundGroupButton.h"

#include "app/sound/SoundManager.h"
#include "engine/core/GameObject.h"

namespace Common::Sounds {

void SwitchSoundGroupButton::Awake() {
  AbstractButton::Awake();
  Refresh();
}

void SwitchSoundGroupButton::ButtonAction() {
  if (_soundManager)
    for (SoundGroup group : _groups) _soundManager->SwitchSoundGroupState(group);
  Refresh();
}

void SwitchSoundGroupButton::Refresh() {
  if (_groups.empty() || !_soundManager) return;
  // The first group's state stands for the whole list in the picture.
  const bool on = _soundManager->GetSoundGroupState(_groups.front());
  for (engine::GameObject* go : _activatedSprite)
    if (go) go->SetActive(on);
  for (engine::GameObject* go : _deactivatedSprite)
    if (go) go->SetActive(!on);
}

}  // namespace Common::Sounds

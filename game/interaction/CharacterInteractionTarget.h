// A hot-spot of the interaction scene: the character dropped on it plays the animation the
// hot-spot names next; each drop moves on to the following type of its list.
#pragma once
#include <vector>

#include "game/interaction/CharacterInteractionAnimationType.h"
#include "ui/dragdrop/AbstractDragAndDropTarget.h"

namespace engine {
class Collider;
}

class CharacterInteractionTarget : public AbstractDragAndDropTarget<int> {
 public:
  // Template values. Left null, the object's own collider.
  engine::Collider* _collider = nullptr;
  std::vector<CharacterInteractionAnimationType> _animationType;

  const std::vector<CharacterInteractionAnimationType>& AnimationTypes() const { return _animationType; }
  // The first type of the list, which then goes to the end. An empty list gives None (logged).
  CharacterInteractionAnimationType AnimationType();

  void Awake() override;
  bool Compare(int) override { return true; }
  void SetColliderState(bool state);
};

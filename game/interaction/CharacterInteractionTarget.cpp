/*
 * Hands out a hot-spot's animation types in turn, keeping its place by reordering the list itself,
 * and switches the collider.
 */
#include "game/interaction/CharacterInteractionTarget.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"

void CharacterInteractionTarget::Awake() {
  if (!_collider) _collider = gameObject()->GetComponent<engine::Collider>();
}

CharacterInteractionAnimationType CharacterInteractionTarget::AnimationType() {
  if (_animationType.empty()) {
    engine::Log::Error("CharacterInteractionTarget '" + gameObject()->name() + "': no animation types; nothing plays");
    return CharacterInteractionAnimationType::None;
  }
  const CharacterInteractionAnimationType type = _animationType.front();
  // Moves the type just read to the end: {A, B, C} becomes {B, C, A}, so the fourth call gives A
  // again. A list of one stays as it is.
  std::rotate(_animationType.begin(), _animationType.begin() + 1, _animationType.end());
  return type;
}

void CharacterInteractionTarget::SetColliderState(bool state) {
  if (_collider) _collider->SetEnabled(state);
}

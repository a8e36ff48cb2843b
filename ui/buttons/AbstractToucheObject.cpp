/*
 * Collects the object's toolkit components in Awake and, while enabled, listens to its item's
 * down, click and release events. Each handler drops its event while availability is off;
 * otherwise it calls the matching virtual operation, which subclasses fill in.
 */
#include "ui/buttons/AbstractToucheObject.h"

#include "engine/core/GameObject.h"

void AbstractToucheObject::Awake() {
  _tweenItems = gameObject()->GetComponentsInChildren<engine::UITweenItem>(true);
  _dragItems = gameObject()->GetComponentsInChildren<engine::UIDragItem>(true);
  _uiItem = gameObject()->GetComponent<engine::UIItem>();
}

void AbstractToucheObject::OnEnable() {
  if (!_uiItem) return;
  _uiItem->OnDown.Add([this] { OnDownEvent(); }, this);
  _uiItem->OnClick.Add([this] { OnUpEvent(); }, this);
  _uiItem->OnRelease.Add([this] { OnReleaseEvent(); }, this);
}

// Removes the handlers by owner, so that enabling again leaves one set subscribed and a click does
// not act twice.
void AbstractToucheObject::OnDisable() {
  if (!_uiItem) return;
  _uiItem->OnDown.RemoveOwner(this);
  _uiItem->OnClick.RemoveOwner(this);
  _uiItem->OnRelease.RemoveOwner(this);
}

// Looked up on first use and then kept; while none is found, each call searches again.
engine::Collider* AbstractToucheObject::Collider() {
  if (!_collider) _collider = gameObject()->GetComponent<engine::Collider>();
  return _collider;
}

void AbstractToucheObject::SetColliderState(bool state) {
  if (engine::Collider* c = Collider()) c->SetEnabled(state);
}

void AbstractToucheObject::SetAvailability(bool state) {
  _availability = state;
  for (auto* t : _tweenItems) t->SetEnabled(state);
  for (auto* d : _dragItems) d->SetEnabled(state);
}

void AbstractToucheObject::OnDownEvent() {
  if (!_availability) return;
  Presed();
  _isPressed = true;
}

void AbstractToucheObject::OnUpEvent() {
  if (!_availability) return;
  Action();
}

void AbstractToucheObject::OnReleaseEvent() {
  if (!_availability) return;
  Released();
  _isPressed = false;
}

// A touch object that knows it is being dragged; the toolkit drag component moves it with the
// finger, this base only reports start, every frame of, and end of the drag.
#pragma once
#include "engine/uikit/UIDragItem.h"
#include "ui/buttons/AbstractToucheObject.h"

class AbstractDragItem : public AbstractToucheObject {
 public:
  virtual bool DragEnabled() const { return _isDragAvalibal; }
  // Also switches the collider (touchable) and the drag component to the same state.
  virtual void SetDragEnabled(bool value) {
    _isDragAvalibal = value;
    SetColliderState(value);
    if (_dragItem) _dragItem->SetEnabled(value);
  }
  bool IsDrag() const { return _isDrag; }
  void SetIsDrag(bool value) { _isDrag = value; }

  void Awake() override {
    AbstractToucheObject::Awake();
    _dragItem = gameObject()->GetComponent<engine::UIDragItem>();
  }
  void Update() override {
    if (_isDrag) OnDrag();
  }

  void Presed() override {
    _isDrag = true;
    StartDrag();
  }
  void Released() override {
    _isDrag = false;
    EndDrag();
  }
  void Action() override {}

 protected:
  virtual void OnDrag() {}
  virtual void StartDrag() = 0;
  virtual void EndDrag() = 0;

  engine::UIDragItem* _dragItem = nullptr;
  bool _isDrag = false;
  bool _isDragAvalibal = true;
};

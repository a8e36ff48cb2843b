// The UI toolkit's touch target: sits on an object with a collider and reports a finger that goes
// down on it, a click (that finger lifted again over it) and the release (the finger lifted
// anywhere, or the press given up). UIManager does the hit-testing.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {

class Camera;

class UIItem : public Component {
 public:
  Event<> OnDown;
  Event<> OnClick;
  Event<> OnRelease;

  bool isPressed() const { return finger_ >= 0; }
  // The finger holding the item, or -1.
  int fingerId() const { return finger_; }
  // The camera whose ray found the item when it was pressed (none for a simulated click).
  Camera* touchCamera() const;

  // Down, click and release at once, as a tap; nothing while UI input is off.
  void SimulateClick();

  void OnDisable() override;

 private:
  friend class UIManager;
  void Press(int finger, Camera* camera);
  // Ends the press; `over` raises the click before the release.
  void Release(bool over);

  int finger_ = -1;
  Ref<Camera> camera_;
};

}  // namespace engine

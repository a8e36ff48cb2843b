// The UI toolkit's toggle button: a click on its UIItem flips it between on and off. While on, its
// `onMark` object is shown and its `offMark` hidden, and the other way round while off, so the
// button always shows its state.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {

class GameObject;
class UIItem;

class UIToggle : public Component {
 public:
  UIItem* uiItem = nullptr;       // the item on the same object unless set
  GameObject* onMark = nullptr;   // shown while on (a tick, a lit lamp); may be none
  GameObject* offMark = nullptr;  // shown while off; may be none

  // Raised with the new state whenever it changes, by a click or by Set.
  Event<bool> OnChange;

  bool value() const { return value_; }
  // Sets the state and shows it; raises OnChange only when it changed and `notify` is true.
  void Set(bool value, bool notify = true);

  void Awake() override;
  // Marks set after the toggle was made are shown from its first frame.
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ShowState();

  Ref<UIItem> item_;
  EventHandle clickHandle_ = 0;
  bool value_ = false;
};

}  // namespace engine

/*
 * Keeps an on/off value that a click on the held UIItem flips. Clicks go through Set, which stores
 * the value and refreshes the marks before it raises OnChange, so listeners see the new state.
 */
#include "engine/uikit/UIToggle.h"

#include "engine/core/GameObject.h"
#include "engine/uikit/UIItem.h"

namespace engine {

void UIToggle::Awake() {
  if (!uiItem) uiItem = gameObject()->GetComponent<UIItem>();
  item_ = uiItem;
  ShowState();
}

void UIToggle::Start() { ShowState(); }

void UIToggle::OnEnable() {
  if (UIItem* item = item_.get()) clickHandle_ = item->OnClick.Add([this] { Set(!value_); });
  ShowState();
}

void UIToggle::OnDisable() {
  if (UIItem* item = item_.get()) item->OnClick.Remove(clickHandle_);
  clickHandle_ = 0;
}

void UIToggle::Set(bool value, bool notify) {
  const bool changed = value != value_;
  value_ = value;
  // Runs even without a change, so marks assigned later catch up.
  ShowState();
  if (changed && notify) OnChange.Invoke(value_);
}

void UIToggle::ShowState() {
  if (onMark) onMark->SetActive(value_);
  if (offMark) offMark->SetActive(!value_);
}

}  // namespace engine

// Base of toolkit controls that act on a UIItem they hold (on their own object unless set).
#pragma once
#include "engine/core/GameObject.h"
#include "engine/uikit/UIItem.h"

namespace engine {

class UIBaseItemControl : public Component {
 public:
  UIItem* uiItem = nullptr;

  void Awake() override {
    if (!uiItem) uiItem = gameObject()->GetComponent<UIItem>();
  }
};

}  // namespace engine

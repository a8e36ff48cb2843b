// A drop zone: says whether it takes an item with a given identifier.
#pragma once
#include "engine/core/Component.h"

template <typename T>
class AbstractDragAndDropTarget : public engine::Component {
 public:
  virtual bool Compare(T id) = 0;
};

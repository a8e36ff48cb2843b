// Moving a whole object tree to one render layer.
#pragma once
#include "engine/core/GameObject.h"

namespace Common {

class SceneObjectExtensions {
 public:
  // The object first, then its descendants depth first.
  static void SetLayerRecursively(engine::GameObject* go, int layer);
};

}  // namespace Common

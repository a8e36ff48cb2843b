/*
 * Passes one layer down a transform tree by recursion, without checking active state; a null
 * object changes nothing.
 */
#include "app/transform/SceneObjectExtensions.h"

namespace Common {

void SceneObjectExtensions::SetLayerRecursively(engine::GameObject* go, int layer) {
  if (!go) return;
  go->SetLayer(layer);
  for (engine::Transform* child : go->transform()->children()) SetLayerRecursively(child->gameObject(), layer);
}

}  // namespace Common

/*
 * Each refresh destroys the object built before and, if the controller has a template for the key,
 * builds a new one as a child at the parent's origin with unit scale.
 */
#include "ui/localization/LocalizationPrefab.h"

#include "engine/core/CurrentWorld.h"
#include "engine/core/Log.h"

namespace Localization {

void LocalizationPrefab::Inject(engine::di::Container& c) {
  AbstractLocalizedObjects::Inject(c);
  // Kept for later refreshes, so the container must outlive them.
  _diContainer = &c;
}

void LocalizationPrefab::Refresh(const std::string&) {
  if (_currentSceneObject) engine::Destroy(_currentSceneObject);
  // Cleared now because the returns below build nothing, and the next refresh must not destroy the
  // same object twice.
  _currentSceneObject = nullptr;
  if (!_localizationController) return;
  engine::Prefab prefab = _localizationController->GetSceneObject(_key);
  if (!prefab.IsSet()) return;  // the controller has logged it
  if (!_diContainer) {
    engine::Log::Warning("LocalizationPrefab '" + gameObject()->name() + "': no container to build \"" + _key + "\"");
    return;
  }
  _currentSceneObject = _diContainer->InstantiatePrefab(prefab, transform());
  if (!_currentSceneObject) return;
  _currentSceneObject->transform()->SetLocalPosition({0, 0, 0});
  _currentSceneObject->transform()->SetLocalScale({1, 1, 1});
}

}  // namespace Localization

/*
 * Switches between objects that already exist: the shown one is turned off, then the language's
 * own or the default is turned on.
 */
#include "ui/localization/LocalizationSceneObject.h"

#include "engine/core/Log.h"

namespace Localization {

// Lets the first Refresh hide the default when the language has its own object.
void LocalizationSceneObject::Awake() { _currentSceneObject = _defaultObject; }

void LocalizationSceneObject::Refresh(const std::string& languageCode) {
  if (_currentSceneObject) _currentSceneObject->SetActive(false);
  engine::GameObject* next = _defaultObject;
  for (const auto& data : _objectsData)
    if (data.LanguageCode() == languageCode) {
      next = data.SceneObject();
      break;
    }
  if (!next) {
    engine::Log::Warning("LocalizationSceneObject '" + gameObject()->name() + "': no object for \"" + languageCode +
                         "\" and no default; nothing is shown");
  }
  _currentSceneObject = next;
  if (_currentSceneObject) _currentSceneObject->SetActive(true);
}

}  // namespace Localization

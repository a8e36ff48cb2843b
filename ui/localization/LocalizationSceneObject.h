// One of several child objects shown per language, the default one where a language has none.
#pragma once
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "ui/localization/AbstractLocalizedObjects.h"

namespace Localization {

// Objects are only switched on and off here, never created or destroyed.
class LocalizationSceneObject : public AbstractLocalizedObjects {
 public:
  class SceneObjectLocalizationData {
   public:
    SceneObjectLocalizationData(std::string languageCode, engine::GameObject* sceneObject)
        : _languageCode(std::move(languageCode)), _sceneObject(sceneObject) {}
    const std::string& LanguageCode() const { return _languageCode; }
    engine::GameObject* SceneObject() const { return _sceneObject; }

    std::string _languageCode;
    engine::GameObject* _sceneObject = nullptr;
  };

  void Awake() override;
  void Refresh(const std::string& languageCode) override;

  engine::GameObject* _defaultObject = nullptr;
  // Searched in order by exact code: the first match wins, so a second entry for the same language
  // is not reached.
  std::vector<SceneObjectLocalizationData> _objectsData;
  // The object last chosen, or null if there was none. Refresh turns off only this one, so the
  // other objects must start inactive.
  engine::GameObject* _currentSceneObject = nullptr;
};

}  // namespace Localization

// A per-language object template ("Localization/Prefabs/{code}/{key}") built under this object,
// through the container so its own dependencies are filled; the previous language's is destroyed.
#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "ui/localization/AbstractLocalizedObjects.h"

namespace Localization {

class LocalizationPrefab : public AbstractLocalizedObjects {
 public:
  void Inject(engine::di::Container& c) override;
  void Refresh(const std::string& languageCode) override;

  engine::di::Container* _diContainer = nullptr;
  std::string _key;
  engine::GameObject* _currentSceneObject = nullptr;
};

}  // namespace Localization

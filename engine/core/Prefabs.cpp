/*
 * Maps paths to builder functions and runs them to make object hierarchies.
 */
#include "engine/core/Prefabs.h"

#include "engine/core/CurrentWorld.h"
#include "engine/core/Log.h"

namespace engine {

GameObject* Prefab::Build(Transform* parent) const {
  if (!builder) {
    Log::Error("prefab: template '" + path + "' is not set");
    return nullptr;
  }
  // Brackets the build, so the deferral spans the whole hierarchy and ends only once the builder
  // has returned its root.
  CurrentWorld::BeginDeferAwake();
  GameObject* go = builder(parent);
  CurrentWorld::EndDeferAwake();
  return go;
}

std::map<std::string, PrefabBuilder>& Prefabs::Registry() {
  // Created on first use, so registering from another file's static initialiser works.
  static std::map<std::string, PrefabBuilder> registry;
  return registry;
}

void Prefabs::Register(const std::string& path, PrefabBuilder builder) { Registry()[path] = std::move(builder); }

bool Prefabs::Has(const std::string& path) { return Registry().count(path) > 0; }

Prefab Prefabs::Get(const std::string& path) {
  auto it = Registry().find(path);
  if (it == Registry().end()) {
    Log::Error("prefab: no template at '" + path + "'");
    // The path is kept so that a later Build can name it in its error.
    return Prefab{path, nullptr};
  }
  return Prefab{path, it->second};
}

GameObject* Prefabs::Instantiate(const std::string& path, Transform* parent) { return Get(path).Build(parent); }

}  // namespace engine

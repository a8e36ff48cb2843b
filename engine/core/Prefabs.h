// Object templates: C++ builder functions registered under a resource path. Instantiating one
// builds a fresh copy of the template's hierarchy and returns its root.
#pragma once
#include <functional>
#include <map>
#include <string>

namespace engine {

class GameObject;
class Transform;

using PrefabBuilder = std::function<GameObject*(Transform* parent)>;

// A template reference as an editor field would hold it; empty means "not set".
struct Prefab {
  std::string path;
  PrefabBuilder builder;
  bool IsSet() const { return static_cast<bool>(builder); }
  GameObject* Build(Transform* parent = nullptr) const;
};

class Prefabs {
 public:
  static void Register(const std::string& path, PrefabBuilder builder);
  static bool Has(const std::string& path);
  // The registered template, or an empty one (with a log line) for an unknown path.
  static Prefab Get(const std::string& path);
  static GameObject* Instantiate(const std::string& path, Transform* parent = nullptr);

 private:
  static std::map<std::string, PrefabBuilder>& Registry();
};

}  // namespace engine

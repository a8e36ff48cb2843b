// A named object in the world: a transform, a list of components, an active flag, a tag and a layer.
// Objects belong to the world; destroying one (end of frame) also destroys its children.
#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

namespace layers {
constexpr int kDefault = 0;
constexpr int kIgnoreRaycast = 2;
constexpr int kUI = 5;
// Where an idle hint lifts the object it points at, so a camera of its own draws it over the shadow.
constexpr int kTutorial = 10;
constexpr const char* kTutorialName = "Tutorial";
// The layer of a name ("Default", "Ignore Raycast", "UI", "Tutorial"), or -1 for an unknown one.
int NameToLayer(const std::string& name);
}  // namespace layers

class GameObject {
 public:
  explicit GameObject(std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string t) { tag_ = std::move(t); }
  bool CompareTag(const std::string& t) const { return tag_ == t; }
  int layer() const { return layer_; }
  void SetLayer(int l) { layer_ = l; }

  Transform* transform() const { return transform_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool value);
  bool IsDestroyed() const { return destroyed_; }
  // Scene identity: 0 for objects kept across loads, else the load serial of their scene.
  int sceneSerial() const { return sceneSerial_; }

  template <typename T, typename... A>
  T* AddComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = owned.get();
    AttachComponent(std::move(owned));
    return raw;
  }
  template <typename T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (Transform* child : transform_->children())
      if (auto* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
  }
  template <typename T>
  T* GetComponentInParent() const {
    for (Transform* t = transform_; t; t = t->parent())
      if (auto* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  std::weak_ptr<void> LifeToken() const { return life_; }

 private:
  friend class World;
  friend class Transform;
  friend class Component;
  template <typename T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (Transform* child : transform_->children()) child->gameObject()->CollectInChildren(out, includeInactive);
  }
  void AttachComponent(std::unique_ptr<Component> c);
  void PropagateActive(bool wasActive);

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = layers::kDefault;
  bool activeSelf_ = true;
  bool destroyed_ = false;
  bool destroyQueued_ = false;
  int sceneSerial_ = 0;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace engine
